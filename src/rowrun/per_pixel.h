// The general path and the flat-row path: every pixel has its own weights, and every blend is in
// the unit domain.
#pragma once

#include "quad2d/linear.h"
#include "rowrun/generic_loop.h"
#include "rowrun/interior.h"

namespace unorm8_bgr1 {
namespace {

template <address_mode mode>
constexpr Sampler fast_sampler = {unnormalized, linear, mode};

inline Quad unit_edge_read(const image_desc& image, f32x4 x, f32x4 y) {
  constexpr Sampler s = fast_sampler<clamp_edge>;
  return gather_path(image, linear_taps<s>(x, extent<f32x4>(image, x_axis)),
                     linear_taps<s>(y, extent<f32x4>(image, y_axis)));
}

/// Both paths under clamp-to-edge, where they give the same bits.
[[gnu::noinline]] inline void edge_per_pixel_path(const auto& run) {
  linear_groups<fast_sampler<clamp_edge>, true>(run, unit_edge_read);
}

/// The flat-row path skips collapsed axes, as the four-wide read does.
[[gnu::noinline]] inline void border_group(const auto& run, size_t group, f32x4 index,
                                           bool flat_row) {
  sample_groups(run, group, index, [&](const image_desc& image, f32x4 x, f32x4 y) {
    const QuadTaps columns = linear_taps<fast_sampler<clamp>>(x, extent<f32x4>(image, x_axis));
    const QuadTaps rows = linear_taps<fast_sampler<clamp>>(y, extent<f32x4>(image, y_axis));
    return border_path(image, columns, rows, i32x4{}, flat_row && all_collapsed(columns),
                       flat_row && all_collapsed(rows));
  });
}

/// The `group_phases` under clamp-to-border. `before` and `past` tell from a group's indices that
/// it is outside the image. They decide more than speed: a pixel with no finite coordinate is NaN
/// if its group is sampled, and the border colour if its group is filled.
inline void border_phases(const auto& run, bool flat_row, auto before, auto past) {
  constexpr Sampler s = fast_sampler<clamp>;
  const auto width = extent<f32x4>(run.image, x_axis), height = extent<f32x4>(run.image, y_axis);
  const auto tx = [&](f32x4 index) { return coordinate(run, x_axis, index) - 0.5f; };
  const auto ty = [&](f32x4 index) { return coordinate(run, y_axis, index) - 0.5f; };
  const auto inside = [&](f32x4 index) {
    return all(taps_inside(tx(index), width) & taps_inside(ty(index), height));
  };
  const auto inside_group = [&](const Cursor& at) {
    store_groups(
        run.out, at.group,
        gather_path(run.image, inside_tap_split(tx(at.index)), inside_tap_split(ty(at.index))));
  };
  const size_t n = run.group_count;
  Cursor at = first_group(run);
  if (!inside(at.index)) {
    while (at.group < n && before(at.index)) advance(at);
    fill(run.out, 0, at.group, border_colour);
    for (; at.group < n && !inside(at.index); advance(at))
      border_group(run, at.group, at.index, flat_row);
  }
  // Each turn begins with a group that is inside.
  while (at.group < n) {
    if (!interior_groups<s, true>(run, at)) inside_group(at), advance(at);
    for (; at.group < n && !inside(at.index); advance(at)) {
      if (past(at.index)) return fill(run.out, at.group, n, border_colour);
      border_group(run, at.group, at.index, flat_row);
    }
  }
}

[[gnu::noinline]] inline void border_general_path(const auto& run) {
  const auto touches = [&](Axis axis, f32x4 index) {
    const f32x4 t = coordinate(run, axis, index) - 0.5f;
    return (t > -1) & (t < run.image.float_size[axis]);
  };
  const auto outside = [&](f32x4 index) {
    return !any(touches(x_axis, index) & touches(y_axis, index));
  };
  border_phases(run, false, outside, outside);
}

[[gnu::noinline]] inline void border_flat_row_path(const auto& run) {
  const auto left = [&](f32x4 index) { return coordinate(run, x_axis, index) <= -0.5f; };
  const auto right = [&](f32x4 index) {
    return coordinate(run, x_axis, index) - 0.5f >= run.image.float_size[x_axis];
  };
  const bool forward = run.step[x_axis] >= 0;
  border_phases(
      run, true, [&](f32x4 index) { return all(forward ? left(index) : right(index)); },
      [&](f32x4 index) { return all(left(index) | right(index)); });
}

}  // namespace
}  // namespace unorm8_bgr1
