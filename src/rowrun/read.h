// Run reads: which samplers have a path of their own.
#pragma once

#include "rowrun/fast_path.h"
#include "rowrun/generic_loop.h"
#include "rowrun/nearest_border.h"

namespace unorm8_bgr1 {
namespace {

/// `__restrict` tells the loops that their stores leave the descriptor alone.
template <Sampler s, class Output>
inline int32_t row_run(const image_desc& __restrict image, int32_t start, size_t count, Output out,
                       f32x4 origin, f32x4 step, EdgeColour* edge_colour) {
  const u32x4 first_indices = uint32_t(start) + lane_ramp<u32x4>();
  Run<Output> run = {origin, step, first_indices, image, out, count, (count + 3) / 4};
  if (run.group_count == 0) return 0;

  constexpr bool fast = s.coords == unnormalized && s.filter == linear;
  if constexpr (s.filter == nearest && s.address == clamp) nearest_border_run<s>(run);
  else if constexpr (fast && s.address == clamp_edge) edge_fast_path(run, edge_colour);
  else if constexpr (fast && s.address == clamp) border_fast_path(run);
  else generic_loop<s>(run);
  return 0;
}

}  // namespace
}  // namespace unorm8_bgr1
