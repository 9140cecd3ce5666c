// What the integer-step paths share. Inside the image every pixel takes the weights of the origin;
// groups at its edges go to the four-wide read.
#pragma once

#include "quad2d/read.h"
#include "rowrun/run.h"
#include "rowrun/walk_axis.h"

namespace unorm8_bgr1 {
namespace {

/// What the walks know of a run, with x in lane 0 and y in lane 1.
struct Walk {
  QuadTaps origin_taps;  // before any address mode
  i32x4 int_step;
};

inline int64_t lower_tap(const auto& run, const Walk& walk, Axis axis, size_t group) {
  return walk.origin_taps.lower[axis] + walk.int_step[axis] * (start_of(run) + 4 * int64_t(group));
}

inline WalkAxis walk_axis(const auto& run, const Walk& walk, Axis axis) {
  return walk_axis(lower_tap(run, walk, axis, 0), walk.origin_taps.weight[axis] != 0,
                   walk.int_step[axis], run.image.last_index[axis]);
}

template <address_mode mode>
[[gnu::noinline]] inline void boundary_groups(const auto& run, size_t begin, size_t end) {
#pragma nounroll
  for (size_t g = begin; g < end; ++g)
    sample_groups(run, g, run_index(run, g), read4_2d<fast_sampler<mode>>);
}

}  // namespace
}  // namespace unorm8_bgr1
