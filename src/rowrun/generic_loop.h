// Runs that are the four-wide read, group by group.
#pragma once

#include "quad2d/read.h"
#include "rowrun/interior.h"
#include "rowrun/run.h"

namespace unorm8_bgr1 {
namespace {

/// Reads the groups from `at` to before `end` with the nearest filter.
template <Sampler s>
[[gnu::noinline]] inline void nearest_groups(const auto& shared, Cursor at, size_t end) {
  const image_desc image = shared.image;
  const Run<decltype(shared.out)> run = {shared.origin, shared.step, image, shared.out, 0, 0, 0};
  Wide index = indices_from<Wide>(at.index);
  for_groups(at.group, end, [&]<class F>(F, size_t group) {
    if constexpr (lanes<F> == lanes<Wide>) sample_groups(run, group, index, nearest_2d<s, F>);
    else sample_groups(run, group, low_half(index), nearest_2d<s, F>);
    index = next_indices(index);
  });
}

/// Takes turns between the interior loop and `read`, which serves any group.
template <Sampler s, bool unit_only>
inline void linear_groups(const auto& run, auto read) {
  // A group that does not suit the interior loop is seldom alone, and asking again costs time.
  constexpr size_t groups_per_turn = 4;
  for (Cursor at = first_group(run); at.group < run.group_count;) {
    interior_groups<s, unit_only>(run, at);
    const size_t end = min(at.group + groups_per_turn, run.group_count);
#pragma nounroll
    for (; at.group < end; advance(at)) sample_groups(run, at.group, at.index, read);
  }
}

template <Sampler s>
inline void generic_loop(const auto& run) {
  if constexpr (s.filter == nearest) nearest_groups<s>(run, first_group(run), run.group_count);
  else linear_groups<s, false>(run, read4_2d<s>);
}

}  // namespace
}  // namespace unorm8_bgr1
