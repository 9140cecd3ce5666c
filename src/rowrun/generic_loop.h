// Runs that are the four-wide read, group by group.
#pragma once

#include "quad2d/read.h"
#include "rowrun/interior.h"
#include "rowrun/run.h"

namespace unorm8_bgr1 {
namespace {

template <Sampler s>
inline void nearest_groups(const auto& run) {
  Wide index = indices_from<Wide>(run_index(run, 0));
  for_groups(0, run.group_count, [&]<class F>(F, size_t group) {
    if constexpr (lanes<F> == lanes<Wide>) sample_groups(run, group, index, nearest_2d<s, F>);
    else sample_groups(run, group, low_half(index), nearest_2d<s, F>);
    index = next_indices(index);
  });
}

/// Takes turns between the interior loop and `read`, which serves any group.
template <Sampler s, bool unit_only>
inline void linear_groups(const auto& run, auto read) {
  // Asking the interior loop costs about a group, so it is asked less often while it refuses.
  size_t turn = 1;
  for (Cursor at = first_group(run); at.group < run.group_count;) {
    turn = clear_groups<s, unit_only>(run, at) ? 2 : min<size_t>(2 * turn, 32);
    const size_t end = min(at.group + turn, run.group_count);
#pragma nounroll
    for (; at.group < end; advance(at)) sample_groups(run, at.group, at.index, read);
  }
}

template <Sampler s>
inline void generic_loop(const auto& run) {
  if constexpr (s.filter == nearest) nearest_groups<s>(run);
  else linear_groups<s, false>(run, read4_2d<s>);
}

}  // namespace
}  // namespace unorm8_bgr1
