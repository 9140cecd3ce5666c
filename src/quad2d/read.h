// Four- and eight-wide 2D reads.
#pragma once

#include "frame/channels.h"
#include "quad2d/fetch.h"
#include "quad2d/linear.h"
#include "single/rules.h"

namespace unorm8_bgr1 {
namespace {

/// No lane's colour depends on the others, so this serves any number of lanes.
template <Sampler s, class F>
inline Channels<F> nearest_2d(const image_desc& image, F x, F y) {
  using I = Ints<F>;
  const I column = nearest_index<s>(x, extent<F>(image, x_axis));
  const I row = nearest_index<s>(y, extent<F>(image, y_axis));
  if (s.address == clamp && any(column | row)) return guarded_gather(image, column, row);
  const I texels = all(evenly_spaced<1>(column) & evenly_spaced<0>(row))
                       ? load<I>(lane_address(image, 0, column, row))
                       : plain_gather(image, column, row);
  return channel_unpack(texels, channel_scale(image));
}

template <Sampler s>
inline Quad read4_2d(const image_desc& image, f32x4 x, f32x4 y) {
  if constexpr (s.filter == nearest) return nearest_2d<s>(image, x, y);
  else return quad_linear_flow<s>(image, x, y);
}

/// With the linear filter each half chooses its own path.
template <Sampler s, Layout layout>
inline f32x32 read8_2d(const image_desc& image, f32x8 x, f32x8 y) {
  if constexpr (s.filter == nearest && lanes<Wide> == 8) {
    const Channels<f32x8> colours = nearest_2d<s>(image, x, y);
    return pack_result<layout>(per_channel(low_half<f32x8>, colours),
                               per_channel(high_half<f32x8>, colours));
  } else {
    return pack_result<layout>(read4_2d<s>(image, low_half(x), low_half(y)),
                               read4_2d<s>(image, high_half(x), high_half(y)));
  }
}

}  // namespace
}  // namespace unorm8_bgr1
