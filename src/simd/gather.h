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

/// The word at each address and the word after it, with one 8-byte load for both. Where the pairs
/// are seen to follow each other, the compiler merges the loads further.
template <class I>
inline Pairs<I> gather_pairs(auto address) {
  using f64x2 = double __attribute__((vector_size(16)));
  // Not `load<double>`: a 32-bit function returns through the x87 unit, which alters some NaNs.
  using Pair __attribute__((aligned(1), may_alias)) = double;
  const auto two = [&](int k) {
    const f64x2 pairs = {*reinterpret_cast<const Pair*>(address(k)),
                         *reinterpret_cast<const Pair*>(address(k + 1))};
    return bit_cast<i32x4>(pairs);
  };
  const auto unzip = [](I a, I b) {
    return Pairs<I>{pick<0, 2, 0, 2>(a, b), pick<1, 3, 1, 3>(a, b)};
  };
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
