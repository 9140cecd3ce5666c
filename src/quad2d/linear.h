// The fetch paths of a linear 2D read of four points. One path serves all four lanes.
#pragma once

#include "quad2d/blend.h"
#include "quad2d/fetch.h"
#include "single/rules.h"

namespace unorm8_bgr1 {
namespace {

using Quad = Channels<channel_vector>;
using QuadTaps = Taps<f32x4>;

/// `column_skip` for the x taps, `row_skip` for the y taps.
inline bool all_collapsed(const QuadTaps& taps) { return all(taps.lower == taps.upper); }

/// True in the lanes whose upper tap comes right after the lower.
inline i32x4 adjacent(const QuadTaps& taps) { return taps.upper == taps.lower + 1; }

/// Blends the texel pairs that `fetch` loads from the row, or the two rows, of each lane.
template <Domain domain>
inline Quad bilinear(const image_desc& image, const QuadTaps& x, const QuadTaps& y, auto fetch) {
  const f32x4 scale = channel_scale(image);
  if (all_collapsed(y)) return blend_columns<domain>(fetch(y.lower), x.weight, scale);
  return blend_rows<domain>(fetch(y.lower), fetch(y.upper), x.weight, y.weight, scale);
}

/// Whether each lane's four taps form a square, so that one address gives them all.
inline bool all_squares(const QuadTaps& x, const QuadTaps& y) {
  return all(adjacent(x) & adjacent(y));
}

inline Quad gather_squares(const image_desc& image, const QuadTaps& x, const QuadTaps& y,
                           i32x4 slice = {}) {
  const auto corner = [&](int k) { return lane_address(image, k, x.lower, y.lower, slice); };
  return blend_squares(corner, image.row_pitch, x.weight, y.weight, channel_scale(image));
}

inline Quad gather_taps(const image_desc& image, const QuadTaps& x, const QuadTaps& y,
                        i32x4 slice = {}) {
  return bilinear<Domain::unit>(image, x, y, [&](i32x4 row) {
    return Pairs<i32x4>{plain_gather(image, x.lower, row, slice),
                        plain_gather(image, x.upper, row, slice)};
  });
}

/// For any taps inside the image.
inline Quad gather_path(const image_desc& image, const QuadTaps& x, const QuadTaps& y) {
  return all_squares(x, y) ? gather_squares(image, x, y) : gather_taps(image, x, y);
}

/// For lanes on the same rows whose lower taps, and whose upper taps, follow each other.
inline Quad consecutive_columns(const image_desc& image, const QuadTaps& x, const QuadTaps& y) {
  const auto four_from = [&](i32x4 column, i32x4 row) {
    return load<i32x4>(lane_address(image, 0, column, row));
  };
  if (x.lower[0] == x.upper[0] && y.lower[0] == y.upper[0])
    return channel_unpack(four_from(x.lower, y.lower), channel_scale(image));
  return bilinear<Domain::unit>(image, x, y, [&](i32x4 row) {
    return Pairs<i32x4>{four_from(x.lower, row), four_from(x.upper, row)};
  });
}

/// For lanes on the same rows whose eight taps follow each other.
inline Quad pair_stride(const image_desc& image, const QuadTaps& x, const QuadTaps& y) {
  return bilinear<Domain::byte>(image, x, y, [&](i32x4 row) {
    return gather_pairs<i32x4>(
        [&](int k) { return lane_address(image, 0, x.lower, row) + 2 * texel_size * k; });
  });
}

/// For any taps, some of them outside. Skipping a collapsed axis is more than a saving here: an
/// infinite coordinate has a NaN weight, which shows only if the axis is blended.
inline Quad border_gather(const image_desc& image, const QuadTaps& x, const QuadTaps& y,
                          i32x4 slice = {}, bool column_skip = false, bool row_skip = false) {
  const auto row_value = [&](i32x4 row) {
    const Quad left = guarded_gather(image, x.lower, row, slice);
    return column_skip ? left : lerp(left, guarded_gather(image, x.upper, row, slice), x.weight);
  };
  const Quad top = row_value(y.lower);
  return row_skip ? top : lerp(top, row_value(y.upper), y.weight);
}

/// For taps inside the image.
inline Quad path_choice(const image_desc& image, const QuadTaps& x, const QuadTaps& y) {
  // These branches are hard to predict. The lower taps are known first, so they are tested first:
  // whether the lanes share their rows is asked of the lower rows here, and of the upper rows
  // together with each path's columns.
  if (all(evenly_spaced<0>(y.lower))) {
    const i32x4 same_upper_rows = evenly_spaced<0>(y.upper);
    if (all(evenly_spaced<1>(x.lower)) && all(same_upper_rows & evenly_spaced<1>(x.upper)))
      return consecutive_columns(image, x, y);
    if (all(same_upper_rows & evenly_spaced<2>(x.lower) & adjacent(x)))
      return pair_stride(image, x, y);
  }
  return gather_path(image, x, y);
}

template <Sampler s>
inline Quad quad_linear_flow(const image_desc& image, f32x4 x, f32x4 y) {
  const auto width = extent<f32x4>(image, x_axis), height = extent<f32x4>(image, y_axis);
  const f32x4 tx = tap_position<s>(x, width), ty = tap_position<s>(y, height);
  const QuadTaps columns = linear_tap_index<s.address>(tx, width);
  const QuadTaps rows = linear_tap_index<s.address>(ty, height);
  if constexpr (s.address != clamp) return path_choice(image, columns, rows);

  if (all(taps_inside(tx, width) & taps_inside(ty, height)))
    return path_choice(image, inside_tap_split(tx), inside_tap_split(ty));
  return border_gather(image, columns, rows, i32x4{}, all_collapsed(columns), all_collapsed(rows));
}

}  // namespace
}  // namespace unorm8_bgr1
