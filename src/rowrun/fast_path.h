// Chooses the path of a linear run with unnormalized coordinates under clamp-to-edge or
// clamp-to-border.
#pragma once

#include "rowrun/per_pixel.h"
#include "rowrun/walk.h"
#include "single/read.h"

namespace unorm8_bgr1 {
namespace {

// Here a vector has x in lane 0 and y in lane 1, and the other lanes hold anything.
constexpr int x_bit = 1 << x_axis, y_bit = 1 << y_axis;

/// The index of the last pixel asked for. It wraps.
inline f32x4 last_run_index(const auto& run) {
  return to_float(splat<i32x4>(int32_t(uint32_t(run.start) + uint32_t(run.count) - 1)));
}

/// Whether the first and the last pixel asked for lie beyond the same side of the image.
inline bool all_border_run(const auto& run) {
  const f32x4 first = run.origin + run.step * to_float(splat<i32x4>(run.start));
  const f32x4 last = run.origin + run.step * last_run_index(run);
  const i32x4 outside =
      (max(first, last) <= -0.5f) | (min(first, last) - 0.5f >= run.image.float_size);
  return (sign_bits(outside) & (x_bit | y_bit)) != 0;
}

/// Whether the origin's weight can stand for every pixel's: the origin is small enough to have a
/// fraction, and rounding at the last index cannot carry that fraction into the next texel.
inline i32x4 step_exactness_guard(const auto& run) {
  const f32x4 origin_weights = tap_split(run.origin - 0.5f).weight;
  return (abs(run.origin) < 0x1p23f) & (origin_weights < 1 - abs(last_run_index(run) * 0x1p-23f));
}

/// Whether the indices stay within int32. The walks' 64-bit arithmetic then cannot overflow.
inline bool indices_fit(const auto& run) {
  return run.count <= uint32_t(INT32_MAX) - uint32_t(run.start);
}

/// Whether the step is exact on all the axes whose bits are in `axes`.
inline bool exact_step(const auto& run, int axes) {
  const auto holds = [&](i32x4 test) { return (sign_bits(test) & axes) == axes; };
  return holds(to_float(round_to_int(run.step)) == run.step) && holds(step_exactness_guard(run));
}

template <address_mode mode>
inline void integer_step_path(const auto& run, read_entry<pixel, f32x4>* edge_colour) {
  const Walk walk = {tap_split(run.origin - 0.5f), round_to_int(run.step)};
  if (walk.int_step[y_axis] != 0) return diagonal_walk<mode>(run, walk);
  if (walk.int_step[x_axis] != 0) return row_walk<mode>(run, walk, edge_colour);
  const pixel constant_colour =
      mode == clamp ? read_texel<shape_2d, fast_sampler<clamp>>(run.image, run.origin)
                    : edge_colour(&run.image, run.origin);
  fill(run.out, 0, run.group_count, constant_colour);
}

template <address_mode mode>
inline void fast_path_dispatch(const auto& run, read_entry<pixel, f32x4>* edge_colour) {
  if (exact_step(run, x_bit | y_bit) && indices_fit(run))
    return integer_step_path<mode>(run, edge_colour);
  if constexpr (mode == clamp_edge) return edge_per_pixel_path(run);
  const bool flat_row = run.step[y_axis] == 0 && exact_step(run, y_bit) &&
                        taps_inside(run.origin - 0.5f, extents(run.image))[y_axis];
  flat_row ? border_flat_row_path(run) : border_general_path(run);
}

/// `edge_colour` is the single-texel read of the same sampler.
template <class Output>
inline void edge_fast_path(Run<Output>& run, read_entry<pixel, f32x4>* edge_colour) {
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
