// Calls `machine.entry` with exactly the registers and the stack that `machine` holds, and records
// what comes back. See call.cpp for the record. A fault resumes at `call_by_hand_return`.

#define VECTOR(k) machine + 32 * k
#define WORD(k) machine + 256 + __SIZEOF_POINTER__ * k
#define ENTRY WORD(0)
#define AVX WORD(1)
#define STACK WORD(2)
#define OWN_STACK WORD(3)
#define RESULT WORD(4)
#define INTEGER(k) WORD(5) + __SIZEOF_POINTER__ * k

#ifdef __x86_64__
#define SP %rsp
#define AX %rax
#define KEPT %rbx, %rbp, %r12, %r13, %r14, %r15
#define KEPT_REVERSED %r15, %r14, %r13, %r12, %rbp, %rbx
#else
#define SP %esp
#define AX %eax
#define KEPT %ebx, %ebp, %esi, %edi
#define KEPT_REVERSED %edi, %esi, %ebp, %ebx
#endif

.macro load_vectors move, register
.irp k, 0, 1, 2, 3, 4, 5, 6, 7
  \move VECTOR(\k), %\register\k
.endr
.endm

.macro store_vectors move, register
.irp k, 0, 1, 2, 3, 4, 5, 6, 7
  \move %\register\k, VECTOR(\k)
.endr
.endm

.text
.globl call_by_hand, call_by_hand_return
call_by_hand:
.irp register, KEPT
  push \register
.endr
  mov SP, OWN_STACK
  mov STACK, SP
  cmpl $0, AVX
  je 1f
  load_vectors vmovups, ymm
  cmpl $1, AVX
  jne 2f
  vzeroupper
1:
  load_vectors movups, xmm
2:
#ifdef __x86_64__
  mov INTEGER(0), %rdi
  mov INTEGER(1), %rsi
  mov INTEGER(2), %rdx
  mov INTEGER(3), %rcx
  mov INTEGER(4), %r8
  mov INTEGER(5), %r9
#endif
  call *ENTRY
call_by_hand_return:
  mov AX, RESULT
  mov SP, STACK
  mov OWN_STACK, SP
  store_vectors movups, xmm
  cmpl $0, AVX
  je 3f
  store_vectors vmovups, ymm
  vzeroupper
3:
.irp register, KEPT_REVERSED
  pop \register
.endr
  ret

.section .note.GNU-stack, "", @progbits
