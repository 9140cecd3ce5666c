// The entries whose calling convention is not the compiler's in every build: the four- and
// eight-wide writes and the eight-wide reads. `write` is called as write(image, a, b, c, d, at),
// and `read` as read(image, x, y).
#pragma once

#include "frame/entry_names.h"
#include "simd/lanes.h"
#include "unorm8_bgr1/image_desc.h"

#ifdef __x86_64__

#define WRITE_ENTRY(stem, F, write)                                          \
  ENTRY(stem, void, (const image_desc* image, F a, F b, F c, F d, i32x4 at), \
        write(*image, a, b, c, d, at))

#define WRITE4_ENTRY(stem, write) WRITE_ENTRY(stem, f32x4, write)
#define WRITE8_ENTRY(stem, write) WRITE_ENTRY(stem, f32x8, write)

#define READ8_FAMILY(family, read)                                                 \
  FAMILY(family, float_block, f32x32, (const image_desc* image, f32x8 x, f32x8 y), \
         return read(*image, x, y))

#else

// A 32-bit host passes four vectors in registers, and the compiler's own convention takes three.
// So the entry is a thunk that points ecx at the stack arguments and jumps to a `vectorcall` body,
// which takes ecx, edx and up to six vectors in registers and pops only the parameters it has
// beyond these. The \01 keeps that convention's "@@" out of the body's name.
#define THUNK_ENTRY(stem, Result, parameters, ...)                                           \
  __attribute__((vectorcall)) Result stem##_body parameters asm("\01body" ENTRY_NAME(stem)); \
  __attribute__((vectorcall)) Result stem##_body parameters { __VA_ARGS__; }                 \
  __attribute__((naked)) void stem() asm(ENTRY_NAME(stem));                                  \
  void stem() { asm("lea 4(%%esp), %%ecx; jmp %P0" : : "X"(stem##_body)); }

namespace unorm8_bgr1 {
namespace {

struct WriteStack {
  const image_desc* image;
  i32x4 at;
};

/// Without AVX, the last two values of an eight-wide write come first on the stack.
struct SplitWriteStack {
  f32x4 c_low, c_high, d_low, d_high;
  WriteStack rest;
};

/// The result's address is also the body's third integer parameter, so that the body pops it.
struct ReadStack {
  f32x32* result;
  const image_desc* image;
};

}  // namespace
}  // namespace unorm8_bgr1

#define WRITE_ENTRY(stem, F, write)                                      \
  THUNK_ENTRY(stem, void, (const WriteStack* stack, F a, F b, F c, F d), \
              write(*stack->image, a, b, c, d, stack->at))

#define WRITE4_ENTRY(stem, write) WRITE_ENTRY(stem, f32x4, write)

#ifdef __AVX__

#define WRITE8_ENTRY(stem, write) WRITE_ENTRY(stem, f32x8, write)

#define READ8_FAMILY(family, read)                                           \
  FAMILY_OF(THUNK_ENTRY, family, float_block, f32x32*,                       \
            (const ReadStack* stack, int, f32x32* result, f32x8 x, f32x8 y), \
            *result = read(*stack->image, x, y);                             \
            return result)

#else

#define WRITE8_ENTRY(stem, write)                                                              \
  THUNK_ENTRY(                                                                                 \
      stem, void, (const SplitWriteStack* stack, f32x4 a0, f32x4 a1, f32x4 b0, f32x4 b1),      \
      write(*stack->rest.image, join(a0, a1), join(b0, b1), join(stack->c_low, stack->c_high), \
            join(stack->d_low, stack->d_high), stack->rest.at))

#define READ8_FAMILY(family, read)                                                                 \
  FAMILY_OF(THUNK_ENTRY, family, float_block, f32x32*,                                             \
            (const ReadStack* stack, int, f32x32* result, f32x4 x0, f32x4 x1, f32x4 y0, f32x4 y1), \
            *result = read(*stack->image, join(x0, x1), join(y0, y1));                             \
            return result)

#endif
#endif
