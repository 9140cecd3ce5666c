// The general path and the flat-row path: every pixel has its own weights, and every blend is in
// the unit domain.
#pragma once

#include "quad2d/linear.h"
#include "rowrun/exact_step.h"
#include "rowrun/generic_loop.h"
#include "rowrun/interior.h"

namespace unorm8_bgr1 {
namespace {

inline Quad unit_edge_read(const image_desc& image, f32x4 x, f32x4 y) {
  constexpr Sampler s = fast_sampler<clamp_edge>;
  return gather_path(image, linear_taps<s>(x, extent<f32x4>(image, x_axis)),
                     linear_taps<s>(y, extent<f32x4>(image, y_axis)));
}

/// Both paths under clamp-to-edge, where they give the same bits.
[[gnu::noinline]] inline void edge_per_pixel_path(const auto& run) {
  linear_groups<fast_sampler<clamp_edge>, true>(run, unit_edge_read);
}

// Under clamp-to-border they differ only where a coordinate is not finite. Such a pixel is NaN if
// its group is sampled and the border colour if its group is filled, and each path has its own rule
// for that.

/// A group with a tap outside. The flat-row path skips collapsed axes, as the four-wide read does.
[[gnu::noinline]] inline void border_group(const auto& run, size_t group, f32x4 index,
                                           bool flat_row) {
  sample_groups(run, group, index, [&](const image_desc& image, f32x4 x, f32x4 y) {
    const QuadTaps columns = linear_taps<fast_sampler<clamp>>(x, extent<f32x4>(image, x_axis));
    const QuadTaps rows = linear_taps<fast_sampler<clamp>>(y, extent<f32x4>(image, y_axis));
    return border_gather(image, columns, rows, i32x4{}, flat_row && all_collapsed(columns),
                         flat_row && all_collapsed(rows));
  });
}

/// The tap positions on one axis of the pixels with the indices `index`.
inline f32x4 position(const auto& run, Axis axis, f32x4 index) {
  return coordinate(run, axis, index) - 0.5f;
}

inline bool group_inside(const auto& run, f32x4 index) {
  const auto inside = [&](Axis axis) {
    return taps_inside(position(run, axis, index), extent<f32x4>(run.image, axis));
  };
  return all(inside(x_axis) & inside(y_axis));
}

inline void sample_inside_group(const auto& run, Cursor& at) {
  const auto taps = [&](Axis axis) { return inside_tap_split(position(run, axis, at.index)); };
  store_groups(run.out, at.group, gather_path(run.image, taps(x_axis), taps(y_axis)));
  advance(at);
}

/// Samples the groups from `at` to the next one inside the image. It fills those at the start of
/// the run for which `before` holds and, once the run has been inside, all from the first that is
/// `past`.
inline void outer_groups(const auto& run, Cursor& at, bool flat_row, auto before, auto past) {
  const size_t n = run.group_count;
  const bool was_inside = at.group > 0;
  if (!was_inside) {
    while (at.group < n && before(at.index)) advance(at);
    fill(run.out, 0, at.group, border_colour);
  }
  for (; at.group < n && !group_inside(run, at.index); advance(at)) {
    if (was_inside && past(at.index)) {
      fill(run.out, at.group, n, border_colour);
      at.group = n;
      return;
    }
    border_group(run, at.group, at.index, flat_row);
  }
}

inline void general_path(const auto& run, Cursor& at) {
  const auto touches = [&](Axis axis, f32x4 index) {
    const f32x4 t = position(run, axis, index);
    return (t > -1) & (t < run.image.float_size[axis]);
  };
  const auto outside = [&](f32x4 index) {
    return !any(touches(x_axis, index) & touches(y_axis, index));
  };
  outer_groups(run, at, false, outside, outside);
}

inline void flat_row_path(const auto& run, Cursor& at) {
  const auto left = [&](f32x4 index) { return coordinate(run, x_axis, index) <= -0.5f; };
  const auto right = [&](f32x4 index) {
    return position(run, x_axis, index) >= run.image.float_size[x_axis];
  };
  const auto before = [&](f32x4 index) {
    return all(run.step[x_axis] >= 0 ? left(index) : right(index));
  };
  const auto past = [&](f32x4 index) { return all(left(index) | right(index)); };
  outer_groups(run, at, true, before, past);
}

inline bool stays_on_inside_rows(const auto& run) {
  return run.step[y_axis] == 0 && exact_step(run, y_bit) &&
         taps_inside(run.origin - 0.5f, extents(run.image))[y_axis];
}

[[gnu::noinline]] inline Cursor after_outer_groups(const auto& run, Cursor at) {
  if (stays_on_inside_rows(run)) flat_row_path(run, at);
  else general_path(run, at);
  return at;
}

[[gnu::noinline]] inline void border_per_pixel_path(const auto& run) {
  for (Cursor at = first_group(run); at.group < run.group_count;) {
    if (!group_inside(run, at.index)) at = after_outer_groups(run, at);
    else if (!clear_groups<fast_sampler<clamp>, true>(run, at)) sample_inside_group(run, at);
  }
}

}  // namespace
}  // namespace unorm8_bgr1
