// Whether a run's step is a whole number of texels that the walks can rely on.
#pragma once

#include "rowrun/run.h"

namespace unorm8_bgr1 {
namespace {

// Here a vector has x in lane 0 and y in lane 1, and the other lanes hold anything.
constexpr int x_bit = 1 << x_axis, y_bit = 1 << y_axis;

/// The index of the last pixel asked for. It wraps.
inline f32x4 last_run_index(const auto& run) {
  return to_float(splat<i32x4>(int32_t(run.first_indices[0] + uint32_t(run.count) - 1)));
}

/// Whether the origin's weight can stand for every pixel's: the origin is small enough to have a
/// fraction, and rounding at the last index cannot carry that fraction into the next texel.
inline i32x4 step_exactness_guard(const auto& run) {
  const f32x4 origin_weights = tap_split(run.origin - 0.5f).weight;
  return (abs(run.origin) < 0x1p23f) & (origin_weights < 1 - abs(last_run_index(run) * 0x1p-23f));
}

/// Whether the indices stay within int32. The walks' 64-bit arithmetic then cannot overflow.
inline bool indices_fit(const auto& run) {
  return run.count <= uint32_t(INT32_MAX) - run.first_indices[0];
}

/// Whether the step is exact on all the axes whose bits are in `axes`.
inline bool exact_step(const auto& run, int axes) {
  const auto holds = [&](i32x4 test) { return (sign_bits(test) & axes) == axes; };
  return holds(to_float(round_to_int(run.step)) == run.step) && holds(step_exactness_guard(run));
}

}  // namespace
}  // namespace unorm8_bgr1
