// Sorts the groups of an integer-step walk by where they lie on one axis.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace unorm8_bgr1 {
namespace {

/// One axis of a walk, mirrored if its step is negative, so that every walk enters the image at 0
/// and leaves it at `size`. Only the tests see the mirror; taps and weights never do.
struct WalkAxis {
  int64_t near;   // the first group's tap nearest to the entry side
  int64_t reach;  // from a group's nearest tap to its farthest
  int64_t pace;   // from group to group
  int64_t size;
};

/// `lower` is the lower tap of the run's first pixel, and `blended` says that it has an upper one.
inline WalkAxis walk_axis(int64_t lower, bool blended, int64_t step, int32_t last) {
  const int64_t distance = step < 0 ? -step : step;
  return {step < 0 ? last - (lower + blended) : lower, 3 * distance + blended, 4 * distance,
          last + 1};
}

/// How many of the first `n` groups have their nearest tap below `limit`.
inline size_t groups_below(const WalkAxis& axis, int64_t limit, size_t n) {
  if (axis.near >= limit) return 0;
  if (axis.near + axis.pace * int64_t(n - 1) < limit) return n;
  return size_t(uint64_t(limit - axis.near - 1) / uint64_t(axis.pace)) + 1;
}

// Each of these gives the first group of which its name is true, or `n`.

/// Some tap has reached the image.
inline size_t first_touching(const WalkAxis& axis, size_t n) {
  return groups_below(axis, -axis.reach, n);
}

/// No tap is short of the image.
inline size_t first_entered(const WalkAxis& axis, size_t n) { return groups_below(axis, 0, n); }

/// Some tap is past the image.
inline size_t first_leaving(const WalkAxis& axis, size_t n) {
  return groups_below(axis, axis.size - axis.reach, n);
}

/// Every tap is past the image.
inline size_t first_past(const WalkAxis& axis, size_t n) {
  return groups_below(axis, axis.size, n);
}

/// How many texels the farthest tap of `group` lies beyond the last one.
inline int64_t overhang(const WalkAxis& axis, size_t group) {
  return axis.near + axis.pace * int64_t(group) + axis.reach - (axis.size - 1);
}

}  // namespace
}  // namespace unorm8_bgr1
