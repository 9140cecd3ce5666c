// Chooses the path of a linear run with unnormalized coordinates under clamp-to-edge or
// clamp-to-border.
#pragma once

#include "rowrun/diagonal_walk.h"
#include "rowrun/exact_step.h"
#include "rowrun/per_pixel.h"
#include "rowrun/row_walk.h"
#include "single/read.h"

namespace unorm8_bgr1 {
namespace {

/// Whether the first and the last pixel asked for lie beyond the same side of the image, at the
/// indices that every path samples them at. Where indices drift, the paths fill what is outside.
inline bool all_border_run(const auto& run) {
  const f32x4 first = run.origin + run.step * first_of_four(run_index(run, 0));
  const f32x4 last = run.origin + run.step * last_run_index(run);
  const i32x4 outside =
      (max(first, last) <= -0.5f) | (min(first, last) - 0.5f >= run.image.float_size);
  return (sign_bits(outside) & (x_bit | y_bit)) != 0 && indices_exact(run);
}

template <address_mode mode>
inline void constant_colour_run(const auto& run, EdgeColour* edge_colour) {
  const pixel colour = mode == clamp
                           ? read_texel<shape_2d, fast_sampler<clamp>>(run.image, run.origin)
                           : edge_colour(&run.image, run.origin);
  fill(run.out, 0, run.group_count, colour);
}

template <address_mode mode>
inline void integer_step_path(const auto& run, EdgeColour* edge_colour) {
  const Walk walk = {tap_split(run.origin - 0.5f), round_to_int(run.step)};
  if (walk.int_step[y_axis] != 0) diagonal_walk<mode>(run, walk);
  else if (walk.int_step[x_axis] != 0) row_walk<mode>(run, walk, edge_colour);
  else constant_colour_run<mode>(run, edge_colour);
}

template <address_mode mode>
inline void fast_path_dispatch(const auto& run, EdgeColour* edge_colour) {
  if (exact_step(run, x_bit | y_bit) && indices_fit(run)) integer_step_path<mode>(run, edge_colour);
  else if constexpr (mode == clamp_edge) edge_per_pixel_path(run);
  else border_per_pixel_path(run);
}

template <class Output>
inline void edge_fast_path(Run<Output>& run, EdgeColour* edge_colour) {
  constexpr float origin_clamp = 0x1p30f;
  run.origin = min(run.origin, splat<f32x4>(origin_clamp));
  fast_path_dispatch<clamp_edge>(run, edge_colour);
}

inline void border_fast_path(const auto& run) {
  if (all_border_run(run)) fill(run.out, 0, run.group_count, border_colour);
  else fast_path_dispatch<clamp>(run, nullptr);
}

}  // namespace
}  // namespace unorm8_bgr1
