// The primitives that need a particular instruction, or differ from level to level.
#pragma once

#include <immintrin.h>

#include "simd/lanes.h"

namespace unorm8_bgr1 {
namespace {

/// Toward zero. NaN and values beyond the range of int32 give -2^31.
inline i32x4 truncate(f32x4 v) { return bit_cast<i32x4>(_mm_cvttps_epi32(v)); }

/// To nearest, ties to even. NaN and values beyond the range of int32 give -2^31.
inline i32x4 round_to_int(f32x4 v) { return bit_cast<i32x4>(_mm_cvtps_epi32(v)); }

/// The sign bit of lane k in bit k.
inline int sign_bits(i32x4 v) { return _mm_movemask_ps(bit_cast<f32x4>(v)); }

/// Sixteen integers, each clamped to a byte.
inline u8x16 saturate_to_bytes(i32x4 a, i32x4 b, i32x4 c, i32x4 d) {
  const __m128i ab = _mm_packs_epi32(bit_cast<__m128i>(a), bit_cast<__m128i>(b));
  const __m128i cd = _mm_packs_epi32(bit_cast<__m128i>(c), bit_cast<__m128i>(d));
  return bit_cast<u8x16>(_mm_packus_epi16(ab, cd));
}

#ifdef __SSE4_1__

inline f32x4 floor(f32x4 v) { return _mm_floor_ps(v); }
inline f32x4 rint(f32x4 v) { return _mm_round_ps(v, _MM_FROUND_NINT | _MM_FROUND_NO_EXC); }

#else

inline f32x4 sse3_floor(f32x4 v) {
  const i32x4 whole = truncate(v);
  return to_float(bit_cast<i32x4>(bit_cast<u32x4>(whole) + bit_cast<u32x4>(v < to_float(whole))));
}
inline f32x4 sse3_rint(f32x4 v) { return to_float(round_to_int(v)); }

// From 2^23 on every float is whole already.
inline f32x4 floor(f32x4 v) { return abs(v) < 0x1p23f ? sse3_floor(v) : v; }
inline f32x4 rint(f32x4 v) { return abs(v) < 0x1p23f ? sse3_rint(v) : v; }

#endif

#ifdef __AVX__

/// The vector that loops work in.
using Wide = f32x8;

inline i32x8 truncate(f32x8 v) { return bit_cast<i32x8>(_mm256_cvttps_epi32(v)); }
inline i32x8 round_to_int(f32x8 v) { return bit_cast<i32x8>(_mm256_cvtps_epi32(v)); }
inline int sign_bits(i32x8 v) { return _mm256_movemask_ps(bit_cast<f32x8>(v)); }
inline f32x8 floor(f32x8 v) { return _mm256_floor_ps(v); }
inline f32x8 rint(f32x8 v) { return _mm256_round_ps(v, _MM_FROUND_NINT | _MM_FROUND_NO_EXC); }

#else

using Wide = f32x4;

inline i32x8 round_to_int(f32x8 v) {
  return join(round_to_int(low_half(v)), round_to_int(high_half(v)));
}

#endif

/// The floor of a value in the range of int32. Beyond it the levels differ, and hosts can tell:
/// SSE3 makes an infinity finite, which gives it two taps in place of one.
template <class F>
inline F floor_in_range(F v) {
#ifdef __SSE4_1__
  return floor(v);
#else
  return sse3_floor(v);
#endif
}

/// The floor of a value from 0 to below 2^31.
template <class F>
inline F floor_of_positive(F v) {
#ifdef __SSE4_1__
  return floor(v);
#else
  return to_float(truncate(v));
#endif
}

/// Whether any lane, or every lane, is negative, as a true comparison is.
template <class I>
inline bool any(I v) {
  return sign_bits(v) != 0;
}
template <class I>
inline bool all(I v) {
  return sign_bits(v) == (1 << lanes<I>)-1;
}

}  // namespace
}  // namespace unorm8_bgr1
