// The vector types that entries take and return.
#pragma once

#include <stdint.h>

// Without SSE a 32-bit compiler passes and returns vectors in memory, where the library has them
// in registers.
#if defined(__i386__) && !defined(__SSE2__)
#error "32-bit callers of unorm8_bgr1 pass vectors in SSE registers: compile with -msse2 or later"
#endif

namespace unorm8_bgr1 {

using f32x4 = float __attribute__((vector_size(16)));
using i32x4 = int32_t __attribute__((vector_size(16)));
using u32x4 = uint32_t __attribute__((vector_size(16)));
using f32x8 = float __attribute__((vector_size(32)));

/// Red, green, blue, alpha.
using pixel = f32x4;

/// One channel of four pixels.
using channel_vector = f32x4;

/// One channel of every pixel of a run. It starts on a 16-byte boundary.
using channel_plane = float*;

/// Four pixels, or the red, green, blue and alpha channel vectors. As a result it comes back in
/// xmm0-3 from the SSE tables and in ymm0-1 from the AVX tables.
using f32x16 = float __attribute__((vector_size(64)));

/// Eight pixels, or eight reds, then eight greens, blues and alphas.
struct f32x32 {
  f32x4 part[8];
};

}  // namespace unorm8_bgr1
