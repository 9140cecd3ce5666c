// Four-wide 3D reads. They always blend in the unit domain, and no lane depends on another.
#pragma once

#include "quad2d/fetch.h"
#include "quad2d/linear.h"
#include "single/rules.h"

namespace unorm8_bgr1 {
namespace {

template <Sampler s>
inline Quad nearest_3d(const image_desc& image, f32x4 x, f32x4 y, f32x4 z) {
  const i32x4 column = nearest_index<s>(x, extent<f32x4>(image, x_axis));
  const i32x4 row = nearest_index<s>(y, extent<f32x4>(image, y_axis));
  const i32x4 slice = nearest_index<s>(z, extent<f32x4>(image, z_axis));
  // A negative index marks a lane as outside, and the OR keeps its sign: column 5, row -1 and
  // slice 2 give -1. One such lane sends all four through the guarded gather.
  if (s.address == clamp && any(column | row | slice))
    return guarded_gather(image, column, row, slice);
  return channel_unpack(plain_gather(image, column, row, slice), channel_scale(image));
}

/// For taps inside the image.
inline Quad trilinear_blend(const image_desc& image, const QuadTaps& x, const QuadTaps& y,
                            const QuadTaps& z) {
  const auto blend = [&](auto slice_value) {
    return opaque(
        lerp(slice_value(image, x, y, z.lower), slice_value(image, x, y, z.upper), z.weight));
  };
  // Whether the taps form squares depends on x and y alone, so one test serves both slices.
  // `path_choice` would not do here, because it may take `pair_stride`, which blends in the byte
  // domain and changes the last bits.
  return all_squares(x, y) ? blend(gather_squares) : blend(gather_taps);
}

template <Sampler s>
inline Quad linear_3d(const image_desc& image, f32x4 x, f32x4 y, f32x4 z) {
  const QuadTaps columns = linear_taps<s>(x, extent<f32x4>(image, x_axis));
  const QuadTaps rows = linear_taps<s>(y, extent<f32x4>(image, y_axis));
  const QuadTaps slices = linear_taps<s>(z, extent<f32x4>(image, z_axis));
  if (s.address == clamp &&
      any(outside_taps(columns) | outside_taps(rows) | outside_taps(slices))) {
    // The skip flags stay false, so columns and rows are blended even where their taps coincide,
    // and the NaN weight of an infinite coordinate can reach the colour. The 2D read passes the
    // flags.
    return lerp(border_gather(image, columns, rows, slices.lower),
                border_gather(image, columns, rows, slices.upper), slices.weight);
  }
  return trilinear_blend(image, columns, rows, slices);
}

template <Sampler s>
inline Quad read4_3d(const image_desc& image, f32x4 x, f32x4 y, f32x4 z) {
  if constexpr (s.filter == nearest) return nearest_3d<s>(image, x, y, z);
  else return linear_3d<s>(image, x, y, z);
}

}  // namespace
}  // namespace unorm8_bgr1
