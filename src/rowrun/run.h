// A run, and the coordinates of its pixels.
#pragma once

#include "rowrun/output.h"
#include "simd/level.h"
#include "single/rules.h"

namespace unorm8_bgr1 {
namespace {

template <class Output>
struct Run {
  f32x4 origin, step;   // x in lane 0, y in lane 1
  u32x4 first_indices;  // `start` and the three after it; they wrap
  const image_desc& image;
  Output out;
  size_t count;
  size_t group_count;  // at least 1
};

inline int32_t start_of(const auto& run) { return int32_t(run.first_indices[0]); }

/// The samplers that have fast paths: `mode` is `clamp_edge` or `clamp`.
template <address_mode mode>
constexpr Sampler fast_sampler = {unnormalized, linear, mode};

/// Whether every index of the run's groups, the pixels past `count` included, is a float exactly.
/// Only then do the paths that add indices up, and those that convert them afresh, sample each
/// pixel at the same index. The other two tests imply the first, which is there so that
/// `4 * group_count` cannot overflow when `count` is near SIZE_MAX.
inline bool indices_exact(const auto& run) {
  constexpr int64_t exact = 1 << 24;
  return run.count <= 2 * exact && start_of(run) >= -exact &&
         start_of(run) + 4 * int64_t(run.group_count) - 1 <= exact;
}

/// The `run_index` of a group's four pixels, converted from integers that may wrap.
inline f32x4 run_index(const auto& run, size_t group) {
  return to_float(bit_cast<i32x4>(run.first_indices + 4 * uint32_t(group)));
}

template <class F>
inline F coordinate(const auto& run, Axis axis, F index) {
  return splat<F>(run.origin[axis]) + splat<F>(run.step[axis]) * index;
}

/// The place of a path that samples pixel by pixel. Such a path converts only the first group's
/// indices and then adds to them, so beyond 2^24 they drift.
struct Cursor {
  f32x4 index;
  size_t group;
};

constexpr float group_step = 4;

inline Cursor first_group(const auto& run) { return {run_index(run, 0), 0}; }

inline void advance(Cursor& at) { at = {at.index + group_step, at.group + 1}; }

/// The indices of as many groups as an `F` holds, from those of the first.
template <class F>
inline F indices_from(f32x4 index) {
  if constexpr (lanes<F> == 4) return index;
  else return join(index, index + group_step);
}

/// The indices of the groups that follow. Two additions of 4 can round otherwise than one of 8.
template <class F>
inline F next_indices(F index) {
  if constexpr (lanes<F> == 4) return index + group_step;
  else return index + group_step + group_step;
}

/// Stores what `read(image, x, y)` gives for a group whose pixels have the indices `index`.
template <class F>
inline void sample_groups(const auto& run, size_t group, F index, auto read) {
  store_groups(run.out, group,
               read(run.image, coordinate(run, x_axis, index), coordinate(run, y_axis, index)));
}

}  // namespace
}  // namespace unorm8_bgr1
