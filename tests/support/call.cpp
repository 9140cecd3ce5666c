/*
 * Places arguments in a global register image and on a private stack, has an assembly routine call
 * the entry with them, and checks the state it leaves. A Call is built first, takes its arguments
 * in order, and then runs. A signal during the run is diverted to the routine's return point and
 * becomes a Fault exception. All of this rests on one shared Machine, so only one Call can be in
 * preparation or running at a time.
 */
#include "support/call.h"

#include <ucontext.h>

#include <csignal>
#include <cstring>
#include <string>

#include "support/fenced.h"

/// What call_by_hand.S loads and stores.
struct Machine {
  // Index 0 of each pair is the low 128 bits of a register, index 1 the upper half.
  Floats vector[8][2];
  // Not null only while an entry runs, which is how the signal handler tells an entry's fault from
  // the test's own.
  const void* entry;
  uintptr_t avx;  // 1 to save 256-bit registers, 2 to load them too
  uint8_t* stack;
  void* own_stack;
  uintptr_t result;
  uintptr_t integer[6];
};

extern "C" {
Machine machine;
void call_by_hand();
void call_by_hand_return();
}

namespace {

#ifdef __x86_64__
// Arguments beyond these counts go to the stack. With no integer registers, each integer is
// pushed.
constexpr int integer_registers = 6, vector_registers = 8, program_counter = REG_RIP;
#else
constexpr int integer_registers = 0, vector_registers = 4, program_counter = REG_EIP;
#endif

// Unoptimised frames are many times larger.
#ifdef __OPTIMIZE__
constexpr size_t stack_room = 4096;
#else
constexpr size_t stack_room = 1 << 20;
#endif

// Volatile because the handler changes them behind the back of run. A signal of 0 means that no
// fault occurred.
volatile int fault_signal;
volatile uintptr_t fault_address;

void resume_after_call(int number, siginfo_t*, void* context) {
  if (machine.entry == nullptr) {  // The test itself has crashed.
    // After the return the faulting instruction runs again, and this time the default action ends
    // the process.
    std::signal(number, SIG_DFL);
    return;
  }
  greg_t& counter = static_cast<ucontext_t*>(context)->uc_mcontext.gregs[program_counter];
  fault_signal = number;
  fault_address = counter;
  counter = reinterpret_cast<greg_t>(call_by_hand_return);
}

void catch_faults() {
  // The handler needs a stack of its own: an entry that has run into the fence below its stack
  // leaves no room for a signal frame.
  static uint8_t signal_stack[1 << 16];
  const stack_t alternate = {signal_stack, 0, sizeof signal_stack};
  sigaltstack(&alternate, nullptr);
  struct sigaction action = {};
  action.sa_sigaction = resume_after_call;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  for (const int number : {SIGSEGV, SIGBUS, SIGILL, SIGFPE}) sigaction(number, &action, nullptr);
}

/// The arguments start here, with `stack_room` bytes and then a fence below them.
uint8_t* argument_area() {
  static Reservation memory(stack_room + 8192);
  // Opens all but the first page, which stays closed as the fence. With a stack_room of 4096, the
  // stack is page 1 and the arguments have page 2. The comma expression installs the handlers
  // once, before any entry can run.
  static uint8_t* const area = (catch_faults(), memory.open(4096, stack_room + 4096) + stack_room);
  return area;
}

}  // namespace

Fault::Fault(int number, uintptr_t where)
    : std::runtime_error(std::string("the entry stopped: ") + strsignal(number)),
      signal(number),
      address(where) {}

Call::Call(Level level) : avx_(level == AVX10) {
  // Registers that receive no argument keep this junk, so an entry that expects zeros there is
  // exposed. The entry is cleared again at once, or the handler would take the junk for a running
  // call.
  std::memset(&machine, 0xEE, sizeof machine);
  machine.entry = nullptr;
  machine.avx = avx_ ? 1 : 0;
}

void Call::push(const void* value, size_t size, size_t alignment) {
  // Rounds up to the alignment: with 8 bytes used, a 16-byte vector starts at 16.
  stack_used_ = (stack_used_ + alignment - 1) / alignment * alignment;
  std::memcpy(argument_area() + stack_used_, value, size);
  stack_used_ += size;
}

Call& Call::integer(uintptr_t value) {
  if (integers_ < integer_registers) machine.integer[integers_++] = value;
  else push(&value, sizeof value, sizeof value);
  return *this;
}

Call& Call::vector_bytes(const void* lanes) {
  if (vectors_ < vector_registers) std::memcpy(machine.vector[vectors_++], lanes, 16);
  else push(lanes, 16, 16);
  return *this;
}

Call& Call::wide(const Floats& low, const Floats& high) {
  const Floats both[] = {low, high};
  // With AVX the pair shares one 256-bit register, and mode 2 has the upper halves loaded as well.
  // Otherwise 64-bit code gets it in memory, aligned to 32, and 32-bit code gets two separate
  // vectors.
  if (avx_) {
    std::memcpy(machine.vector[vectors_++], both, sizeof both);
    machine.avx = 2;
  } else if (sizeof(void*) == 8) {
    push(both, sizeof both, 32);
  } else {
    vector(low).vector(high);
  }
  return *this;
}

void Call::run(const void* entry, size_t pops, bool wide_result) {
  machine.stack = argument_area();
  machine.entry = entry;
  fault_signal = 0;
  call_by_hand();
  machine.entry = nullptr;
  // Must come before the other checks, since an entry that was cut short leaves nothing meaningful
  // in the stack pointer or registers.
  if (fault_signal != 0) throw Fault(fault_signal, fault_address);
  if (machine.stack != argument_area() + pops) throw std::runtime_error("wrong stack pointer");
  // A wide result occupies upper halves itself, so they are not required to be zero then.
  if (!avx_ || wide_result) return;
  for (const auto& halves : machine.vector) {
    if (halves[1] != Floats{}) throw std::runtime_error("an upper half is left dirty");
  }
}

uintptr_t Call::for_integer(const void* entry, size_t pops) {
  run(entry, pops, false);
  return machine.result;
}

Floats Call::for_vector(const void* entry) {
  run(entry, 0, false);
  return machine.vector[0][0];
}

std::array<Floats, 4> Call::for_four_vectors(const void* entry) {
  run(entry, 0, true);
  const auto& v = machine.vector;
  if (avx_) return {v[0][0], v[0][1], v[1][0], v[1][1]};
  return {v[0][0], v[1][0], v[2][0], v[3][0]};
}
