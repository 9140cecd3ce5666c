// The walk of a run with whole steps along one pair of rows, in either direction.
#pragma once

#include "rowrun/walk.h"
#include "rowrun/walk_loop.h"

namespace unorm8_bgr1 {
namespace {

/// The table's own single-texel read for `fast_sampler<clamp_edge>`.
using EdgeColour = pixel(const image_desc* image, f32x4 at);

/// Applies an address mode to taps that come from integers.
template <address_mode mode>
inline QuadTaps address_taps(const QuadTaps& taps, i32x4 last) {
  if constexpr (mode == clamp) return border_mark(taps, last);
  else return {bound(taps.lower, last), bound(taps.upper, last), taps.weight};
}

/// The groups from `begin` to `end` of a row walk lie on one side of the image.
template <address_mode mode>
inline void outside_groups(const auto& run, size_t begin, size_t end, EdgeColour* edge_colour) {
  if (begin == end) return;
  if constexpr (mode == clamp) return fill(run.out, begin, end, border_colour);
  const f32x4 first_pixel = run.origin + run.step * first_of_four(run_index(run, begin));
  fill(run.out, begin, end, edge_colour(&run.image, first_pixel));
}

/// Walks the groups from `begin` to `end` on `rows`, the origin's taps under the address mode. A
/// row outside the image has no loop of its own: the other is walked alone and then faded.
inline void walk_rows(const auto& run, const Walk& walk, const QuadTaps& rows, size_t begin,
                      size_t end) {
  // At most one row is outside: `row_walk` fills a run with both outside.
  const int32_t top = rows.lower[y_axis], bottom = rows.upper[y_axis], step = walk.int_step[x_axis];
  const bool faded = top < 0 || bottom < 0;
  const f32x4 weights = {rows.weight[x_axis], faded || top == bottom ? 0 : rows.weight[y_axis]};
  const uint8_t* first =
      texel_address(run.image, size_t(lower_tap(run, walk, x_axis, begin)), top < 0 ? bottom : top);
  walk_stretch(run, {begin, end, first, step * texel_size, ptrdiff_t(run.image.row_pitch), weights},
               step);
  if (!faded) return;

  const f32x4 weight = splat<f32x4>(rows.weight[y_axis]);
  for (size_t g = begin; g < end; ++g) {
    rewrite_group(run.out, g, [&](f32x4 row) {
      return top < 0 ? lerp(border_colour, row, weight) : lerp(row, border_colour, weight);
    });
  }
}

// With a step of 1 or -1 and a blended x, the table kinds part ways over one group beside the edge
// where the walk leaves. One gives it the origin's weights and the other the four-wide read's, and
// hosts can see that in the last bits. `walked` counts the groups before it that are inside.

/// Whole pixels leave the last group inside the image to the four-wide read.
template <address_mode mode, Layout layout>
inline bool stops_short(int32_t step, size_t walked, int64_t overhang) {
  return layout == Layout::pixels && mode == clamp_edge && step == -1 && overhang == 0 &&
         walked % 2 == 0;
}

/// Planes also walk the group whose last tap is just outside the image.
template <Layout layout>
inline bool walks_on(int32_t step, size_t walked, int64_t overhang, bool bottom_outside) {
  return layout == Layout::planes && overhang == 1 && !bottom_outside &&
         (step == 1 || (step == -1 && walked % 2 == 0));
}

template <address_mode mode>
[[gnu::noinline]] inline void overhanging_group(const auto& run, const Walk& walk,
                                                const QuadTaps& rows, size_t group) {
  const i32x4 lower =
      int32_t(lower_tap(run, walk, x_axis, group)) + lane_ramp<i32x4>() * walk.int_step[x_axis];
  const QuadTaps x = address_taps<mode>({lower, lower + 1, splat<f32x4>(rows.weight[x_axis])},
                                        extent<f32x4>(run.image, x_axis).last);
  const QuadTaps y = {splat<i32x4>(rows.lower[y_axis]), splat<i32x4>(rows.upper[y_axis]),
                      splat<f32x4>(rows.weight[y_axis])};
  store_groups(run.out, group,
               mode == clamp ? border_gather(run.image, x, y) : gather_path(run.image, x, y));
}

/// Walks the groups from `begin` on that a row walk does itself, and returns the one after them.
template <address_mode mode, class Output>
inline size_t row_interior(const Run<Output>& run, const Walk& walk, const QuadTaps& rows,
                           const WalkAxis& x, size_t begin) {
  size_t end = first_leaving(x, run.group_count);
  if (end <= begin) return begin;
  const int32_t blended_step = rows.weight[x_axis] != 0 ? walk.int_step[x_axis] : 0;
  if (stops_short<mode, Output::layout>(blended_step, end - 1 - begin, overhang(x, end - 1))) --end;
  walk_rows(run, walk, rows, begin, end);
  if (end < run.group_count &&
      walks_on<Output::layout>(blended_step, end - begin, overhang(x, end), rows.upper[y_axis] < 0))
    overhanging_group<mode>(run, walk, rows, end++);
  return end;
}

template <address_mode mode>
inline void row_walk(const auto& run, const Walk& walk, EdgeColour* edge_colour) {
  const size_t n = run.group_count;
  // The whole-run test compares y itself with -0.5, so it lets through a y in
  // (-0.5, -0.5 + 2^-25], where y - 0.5 rounds to -1 and both rows are -1. It also lets through
  // every run whose indices are too large for it.
  const QuadTaps rows = address_taps<mode>(walk.origin_taps, run.image.last_index);
  if (rows.lower[y_axis] < 0 && rows.upper[y_axis] < 0) return fill(run.out, 0, n, border_colour);
  const WalkAxis x = walk_axis(run, walk, x_axis);
  const size_t entered = first_entered(x, n);
  if (entered > 0) {
    const size_t touching = first_touching(x, n);
    outside_groups<mode>(run, 0, touching, edge_colour);
    boundary_groups<mode>(run, touching, entered);
  }
  const size_t leaving = row_interior<mode>(run, walk, rows, x, entered);
  if (leaving < n) {
    const size_t past = first_past(x, n);
    boundary_groups<mode>(run, leaving, past);
    outside_groups<mode>(run, past, n, edge_colour);
  }
}

}  // namespace
}  // namespace unorm8_bgr1
