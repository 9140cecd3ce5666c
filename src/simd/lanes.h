// Vectors of four and eight lanes, and the operations that read the same at every level.
//
// Everything under src/ is compiled once for each level and has internal linkage. Otherwise the
// linker would merge the copies, and could hand the SSE3 tables an AVX one. For the same reason
// nothing here calls an inline function of the standard library.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "unorm8_bgr1/vectors.h"

namespace unorm8_bgr1 {
namespace {

using i32x8 = int32_t __attribute__((vector_size(32)));

using u8x4 = uint8_t __attribute__((vector_size(4)));
using u8x16 = uint8_t __attribute__((vector_size(16)));

// Throughout, `F` is f32x4 or f32x8, `I` is i32x4 or i32x8, and `V` is any of them.

template <class V>
constexpr int lanes = sizeof(V) / 4;

inline i32x4 to_bits(f32x4 v) { return __builtin_bit_cast(i32x4, v); }
inline i32x8 to_bits(f32x8 v) { return __builtin_bit_cast(i32x8, v); }

/// The integer vector as wide as `F`. A comparison gives one, with -1 for true.
template <class F>
using Ints = decltype(to_bits(F{}));

inline f32x4 to_float(i32x4 v) { return __builtin_convertvector(v, f32x4); }
inline f32x8 to_float(i32x8 v) { return __builtin_convertvector(v, f32x8); }

template <class To, class From>
inline To bit_cast(From v) {
  return __builtin_bit_cast(To, v);
}

/// Subtracting zero changes no value, not even -0.0.
template <class V, class Scalar>
inline V splat(Scalar s) {
  return s - V{};
}

/// 0, 1, 2, ...
template <class I>
inline I lane_ramp() {
  if constexpr (lanes<I> == 4) return I{0, 1, 2, 3};
  else return I{0, 1, 2, 3, 4, 5, 6, 7};
}

/// Both give `b` where either operand is NaN. They take scalars too.
template <class V>
inline V min(V a, V b) {
  return a < b ? a : b;
}
template <class V>
inline V max(V a, V b) {
  return a > b ? a : b;
}

/// Into [0, limit]. NaN becomes `limit`.
template <class V>
inline V bound(V v, V limit) {
  return max(min(v, limit), V{});
}

/// `v` where `mask` is true, +0.0 elsewhere.
template <class F>
inline F keep(F v, Ints<F> mask) {
  return bit_cast<F>(to_bits(v) & mask);
}

template <class F>
inline F abs(F v) {
  return keep(v, splat<Ints<F>>(INT32_MAX));
}

/// Three roundings, in this order.
template <class F>
inline F lerp(F a, F b, F weight) {
  return a + weight * (b - a);
}

template <class V>
inline auto join(V low, V high) {
  return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
}
template <class V>
inline auto low_half(V v) {
  return __builtin_shufflevector(v, v, 0, 1, 2, 3);
}
template <class V>
inline auto high_half(V v) {
  return __builtin_shufflevector(v, v, 4, 5, 6, 7);
}

/// `v` once in each four lanes of an `F`.
template <class F>
inline F widen(f32x4 v) {
  if constexpr (lanes<F> == 4) return v;
  else return join(v, v);
}

/// Lane by lane, the first of its four lanes.
template <class V>
inline V first_of_four(V v) {
  if constexpr (lanes<V> == 4) return __builtin_shufflevector(v, v, 0, 0, 0, 0);
  else return __builtin_shufflevector(v, v, 0, 0, 0, 0, 4, 4, 4, 4);
}

template <class V>
inline V reverse(V v) {
  if constexpr (lanes<V> == 4) return __builtin_shufflevector(v, v, 3, 2, 1, 0);
  else return __builtin_shufflevector(v, v, 7, 6, 5, 4, 3, 2, 1, 0);
}

/// Lanes `i` and `j` of `a`, then lanes `k` and `l` of `b`; the same in each half of eight lanes.
template <int i, int j, int k, int l, class V>
inline V pick(V a, V b) {
  if constexpr (lanes<V> == 4) return __builtin_shufflevector(a, b, i, j, k + 4, l + 4);
  else return __builtin_shufflevector(a, b, i, j, k + 8, l + 8, i + 4, j + 4, k + 12, l + 12);
}

/// Transposes a 4 x 4 matrix, or one in each half of eight lanes.
template <class F>
inline void transpose(F& a, F& b, F& c, F& d) {
  const F ab01 = pick<0, 1, 0, 1>(a, b), ab23 = pick<2, 3, 2, 3>(a, b);
  const F cd01 = pick<0, 1, 0, 1>(c, d), cd23 = pick<2, 3, 2, 3>(c, d);
  a = pick<0, 2, 0, 2>(ab01, cd01);
  b = pick<1, 3, 1, 3>(ab01, cd01);
  c = pick<0, 2, 0, 2>(ab23, cd23);
  d = pick<1, 3, 1, 3>(ab23, cd23);
}

/// Both work at any alignment.
template <class T>
inline T load(const void* from) {
  T value;
  __builtin_memcpy(&value, from, sizeof value);
  return value;
}
template <class T>
inline void store(void* to, T value) {
  __builtin_memcpy(to, &value, sizeof value);
}

}  // namespace
}  // namespace unorm8_bgr1
