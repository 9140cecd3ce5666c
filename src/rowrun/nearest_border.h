// Runs with the nearest filter and a border. One that moves a texel at a time along a row is a
// copy.
#pragma once

#include "rowrun/generic_loop.h"
#include "rowrun/run.h"

namespace unorm8_bgr1 {
namespace {

/// Whether x advances by one whole texel, and stays exact enough for that to be one column.
inline bool row_copy_case(const auto& run) {
  if (run.step[x_axis] != 1 || run.step[y_axis] != 0) return false;
  if (!indices_exact(run) || run.image.float_size[x_axis] > 0x1p23f) return false;
  // The test above keeps `count - 1` from 0 to 2^25 - 1, so it needs no absolute value.
  return repeat_fold(run.origin)[x_axis] < 1 - float(int32_t(run.count - 1)) * 0x1p-23f;
}

/// The columns of a group's pixels; negative where they are outside.
template <Sampler s>
inline i32x4 group_columns(const auto& run, size_t group) {
  return nearest_index<s>(coordinate(run, x_axis, run_index(run, group)),
                          extent<f32x4>(run.image, x_axis));
}

/// Copies from `group` on, if that lies inside the row, and returns the group after the copy. The
/// columns follow on from the first pixel's, even where a later x rounds up to the next column.
template <Sampler s>
inline size_t copy_groups(const auto& run, size_t group, int32_t row) {
  const i32x4 columns = group_columns<s>(run, group);
  if (any(columns)) return group;
  const size_t groups_in_row = size_t(run.image.last_index[x_axis] + 1 - columns[0]) / 4;
  size_t end = min(group + groups_in_row, run.group_count);
  // The last x may round up to the width, which is outside.
  if (end > group && any(group_columns<s>(run, end - 1))) --end;

  const uint8_t* from = texel_address(run.image, columns[0], row);
  const f32x4 scale = channel_scale(run.image);
  for_groups(group, end, [&, out = run.out]<class F>(F, size_t g) {
    store_groups(out, g, channel_unpack(load<Ints<F>>(from + 4 * texel_size * (g - group)), scale));
  });
  return end;
}

template <Sampler s>
inline void nearest_border_run(const auto& run) {
  const size_t n = run.group_count;
  if (!row_copy_case(run)) return generic_loop<s>(run);
  const int32_t row = nearest_index<s>(run.origin, extents(run.image))[y_axis];
  if (row < 0) return fill(run.out, 0, n, border_colour);

  size_t g = 0;
  const auto x = [&] { return coordinate(run, x_axis, run_index(run, g)); };
  const auto boundary_group = [&] {
    sample_groups(run, g, run_index(run, g), read4_2d<s>);
    ++g;
  };
  for (; g < n && !any(x() >= 0); ++g) fill(run.out, g, g + 1, border_colour);
  if (g < n && !all(x() >= 0)) boundary_group();
  if (g < n) g = copy_groups<s>(run, g, row);
  if (g < n && !all(group_columns<s>(run, g))) boundary_group();
  fill(run.out, g, n, border_colour);
}

}  // namespace
}  // namespace unorm8_bgr1
