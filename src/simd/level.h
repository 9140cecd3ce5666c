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

/// Keeps the compiler from tracing `bits` back to a vector and rewriting the steps in between. It
/// would turn a test of all lanes, for one, into up to five more instructions.
template <class T>
inline T as_given(T bits) {
  asm("" : "+r"(bits));
  return bits;
}

/// The sign bit of lane k in bit k.
inline int sign_bits(i32x4 v) { return as_given(_mm_movemask_ps(bit_cast<f32x4>(v))); }

/// Lane `k` as an index. A move out of a vector is slow, so two lanes travel together where a
/// register holds them. A constant lane stays a constant.
template <class I>
inline size_t index_in_lane(I v, int k) {
  if (sizeof(size_t) == 4 || __builtin_constant_p(v[k])) return uint32_t(v[k]);
  using Words = size_t __attribute__((vector_size(16)));
  const uint64_t two = as_given(bit_cast<Words>(k < 4 ? low_half(v) : high_half(v))[k / 2 % 2]);
  return k % 2 == 0 ? uint32_t(two) : two >> 32;
}

/// Sixteen integers, each clamped to a byte.
inline u8x16 saturate_to_bytes(i32x4 a, i32x4 b, i32x4 c, i32x4 d) {
  const __m128i ab = _mm_packs_epi32(bit_cast<__m128i>(a), bit_cast<__m128i>(b));
  const __m128i cd = _mm_packs_epi32(bit_cast<__m128i>(c), bit_cast<__m128i>(d));
  return bit_cast<u8x16>(_mm_packus_epi16(ab, cd));
}

/// From four quarters of four bytes: byte 0 of quarters 0, 2, 1 and 3, then byte 1, and so on.
inline u8x16 interleave_0213(u8x16 v) {
  const auto bytes = bit_cast<__m128i>(v);
  __m128i words = _mm_unpacklo_epi8(bytes, _mm_srli_si128(bytes, 8));
#ifndef __SSE4_1__
  asm("" : "+x"(words));  // Merged, the two steps are one byte shuffle, which SSE3 lacks.
#endif
  return bit_cast<u8x16>(_mm_unpacklo_epi16(words, _mm_srli_si128(words, 8)));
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
inline int sign_bits(i32x8 v) { return as_given(_mm256_movemask_ps(bit_cast<f32x8>(v))); }
inline f32x8 floor(f32x8 v) { return _mm256_floor_ps(v); }
inline f32x8 rint(f32x8 v) { return _mm256_round_ps(v, _MM_FROUND_NINT | _MM_FROUND_NO_EXC); }

constexpr bool can_permute = true;

/// Lane k takes lane `choice[k]`, from 0 to 3, of its own half.
inline f32x8 permute(f32x8 v, i32x8 choice) {
  return _mm256_permutevar_ps(v, bit_cast<__m256i>(choice));
}

#else

using Wide = f32x4;

// SSE4.1 could permute with a byte shuffle, but that was no faster than gathering.
constexpr bool can_permute = false;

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
  return sign_bits(v) == (lanes<I> == 4 ? 0xF : 0xFF);
}

}  // namespace
}  // namespace unorm8_bgr1
