// The walk of a run with whole steps that moves from row to row, in any direction.
#pragma once

#include "rowrun/walk.h"
#include "rowrun/walk_loop.h"

namespace unorm8_bgr1 {
namespace {

inline void diagonal_interior(const auto& run, const Walk& walk, size_t begin, size_t end) {
  const size_t pitch = run.image.row_pitch;
  const size_t column = lower_tap(run, walk, x_axis, begin),
               row = lower_tap(run, walk, y_axis, begin);
  const size_t stride = size_t(walk.int_step[x_axis]) * texel_size + walk.int_step[y_axis] * pitch;
  const Stretch stretch = {begin,
                           end,
                           texel_address(run.image, column, row),
                           ptrdiff_t(stride),
                           ptrdiff_t(pitch),
                           walk.origin_taps.weight};
  walk_stretch(run, stretch, any_step);
}

/// Where a diagonal's closing stretch of border colour begins. The first group that is past one
/// side of the image may still be read, since its float coordinates can round back over the edge.
inline size_t first_trailing_fill(const WalkAxis& x, const WalkAxis& y, size_t leaving,
                                  bool leftward, size_t n) {
  const size_t past_x = first_past(x, n), past_y = first_past(y, n);
  const size_t past_both = max(leaving, max(past_x, past_y));
  const size_t read_until = leftward ? min(past_both, leaving + 1) : past_both;
  return min(read_until, min(past_x, past_y) + 1);
}

template <address_mode mode>
inline void diagonal_walk(const auto& run, const Walk& walk) {
  const size_t n = run.group_count;
  const WalkAxis x = walk_axis(run, walk, x_axis), y = walk_axis(run, walk, y_axis);
  const size_t entered = max(first_entered(x, n), first_entered(y, n));
  const size_t leaving = max(entered, min(first_leaving(x, n), first_leaving(y, n)));
  if (entered < leaving) diagonal_interior(run, walk, entered, leaving);
  if (entered == 0 && leaving == n) return;

  // Outside the image the colour is constant only under clamp-to-border.
  size_t touching = 0, past = n;
  if constexpr (mode == clamp) {
    touching = max(first_touching(x, n), first_touching(y, n));
    past = max(touching, first_trailing_fill(x, y, leaving, walk.int_step[x_axis] < 0, n));
    fill(run.out, 0, touching, border_colour);
    fill(run.out, past, n, border_colour);
  }
  boundary_groups<mode>(run, touching, min(entered, past));
  boundary_groups<mode>(run, leaving, past);
}

}  // namespace
}  // namespace unorm8_bgr1
