// Loads that fill each lane from an address of its own. `address(k)` gives the address of lane k.
#pragma once

#include "simd/lanes.h"

namespace unorm8_bgr1 {
namespace {

template <class I>
inline I gather(auto address) {
  I words;
#pragma unroll
  for (int k = 0; k < lanes<I>; ++k) words[k] = load<int32_t>(address(k));
  return words;
}

template <class I>
struct Pairs {
  I left, right;
};

/// Splits eight consecutive words, or eight in each half of eight lanes, into even and odd.
template <class I>
inline Pairs<I> unzip(I first, I second) {
  return {pick<0, 2, 0, 2>(first, second), pick<1, 3, 1, 3>(first, second)};
}

/// The word at each address and the word after it, with one 8-byte load for both.
template <class I>
inline Pairs<I> gather_pairs(auto address) {
  using f64x2 = double __attribute__((vector_size(16)));
  const auto two = [&](int k) {
    return bit_cast<i32x4>(f64x2{load<double>(address(k)), load<double>(address(k + 1))});
  };
  if constexpr (lanes<I> == 4) return unzip(two(0), two(2));
  else return unzip(join(two(0), two(4)), join(two(2), two(6)));
}

/// The same for pairs that follow each other in memory.
template <class I>
inline Pairs<I> load_pairs(const uint8_t* from) {
  const auto two = [&](int k) { return load<i32x4>(from + 8 * k); };
  if constexpr (lanes<I> == 4) return unzip(two(0), two(2));
  else return unzip(join(two(0), two(4)), join(two(2), two(6)));
}

/// Every other word. The word after the last one is not loaded.
template <class I>
inline I load_every_other(const uint8_t* from) {
  const auto four = [&](int k) { return load<i32x4>(from + 4 * k); };
  if constexpr (lanes<I> == 4) return pick<0, 2, 1, 3>(four(0), four(3));
  else return pick<0, 2, 1, 3>(join(four(0), four(8)), join(four(3), four(11)));
}

}  // namespace
}  // namespace unorm8_bgr1
