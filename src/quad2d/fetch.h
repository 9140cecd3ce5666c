// Fetches one texel for each lane. The 3D reads pass slices as well.
#pragma once

#include "frame/texel.h"
#include "simd/gather.h"
#include "simd/level.h"

namespace unorm8_bgr1 {
namespace {

/// For indices inside the image.
template <class I>
inline const uint8_t* lane_address(const image_desc& image, int k, I x, I y, I z = {}) {
  return texel_address(image, index_in_lane(x, k), index_in_lane(y, k), index_in_lane(z, k));
}

template <class I>
inline I plain_gather(const image_desc& image, I x, I y, I z = {}) {
  return gather<I>([&](int k) { return lane_address(image, k, x, y, z); });
}

/// A lane with a negative index gets the border colour, and nothing of the image is loaded for it.
/// Such a lane loads a black texel of the library's own, so that the lanes take no branch of
/// their own; only a call with every lane outside returns early.
template <class I>
inline auto guarded_gather(const image_desc& image, I x, I y, I z = {}) {
  using F = decltype(to_float(x));
  static constexpr uint8_t black[texel_size] = {};
  const I outside = x | y | z;
  if (all(outside)) return Channels<F>{};

  const int outside_lanes = sign_bits(outside);
  const I texels = gather<I>([&](int k) {
    return __builtin_unpredictable(outside_lanes >> k & 1) ? black
                                                           : lane_address(image, k, x, y, z);
  });
  Channels<F> colours = channel_unpack(texels, channel_scale(image));
  colours.alpha = keep(colours.alpha, outside >= 0);
  return colours;
}

/// Whether lane k holds lane 0 plus `stride` times k.
template <int stride, class V>
inline auto evenly_spaced(V v) {
  return v == splat<V>(v[0]) + lane_ramp<V>() * stride;
}

}  // namespace
}  // namespace unorm8_bgr1
