// The first half of the loop for pixels clear of the edges: the taps and weights of a block of
// them.
#pragma once

#include "quad2d/fetch.h"
#include "rowrun/run.h"

namespace unorm8_bgr1 {
namespace {

/// Twice as many gain 2 per cent, and take the 32-bit build past 4 KiB of stack.
constexpr size_t block_pixels = 64;

/// What the pixels of a block have in common.
enum class Course {
  sloped,  // nothing
  flat,    // their rows
  dense,   // their rows, and each group's taps lie in four columns
  paired,  // their rows, and the four-wide read would take `pair_stride` for each group
};

struct alignas(sizeof(Wide)) Block {
  uint32_t column[block_pixels];  // the lower taps
  uint32_t row[block_pixels];     // sloped only
  float x_weight[block_pixels];
  float y_weight[block_pixels];  // sloped only
  float offset[block_pixels];    // dense only: columns from the first of the group
};

/// Negative where 0 <= t < limit.
inline Ints<Wide> within(Wide t, Wide limit) { return ~to_bits(t) & (t < limit); }

/// Whether the course blends these groups in the domain that the four-wide read would.
template <Course course>
inline bool keeps_domain(Wide offset, Wide weight) {
  const Ints<Wide> spaced = offset == widen<Wide>(f32x4{0, 2, 4, 6}), blended = weight != 0;
  const auto some_group = [](int bits) { return (bits & 0xF) == 0xF || bits >> 4 == 0xF; };
  if (course == Course::paired) return all(spaced & blended);
  if (course == Course::dense) return true;
  return !some_group(sign_bits(spaced & blended));
}

/// Fills `block` with up to `room` pixels from those at `index` on, and returns their number. It
/// stops short of the last column and row, so the texels after a lower tap can always be loaded:
/// one of them, or three on a dense course.
template <Sampler s, bool unit_only, Course course>
inline size_t plan_block(const auto& run, Wide index, size_t room, Block& block) {
  const auto width = extent<Wide>(run.image, x_axis), height = extent<Wide>(run.image, y_axis);
  const Wide x_limit = to_float(width.last) - (course == Course::dense ? 2.0f : 0.0f);
  size_t i = 0;
#pragma nounroll
  for (; i + lanes<Wide> <= room; i += lanes<Wide>, index += float(lanes<Wide>)) {
    const Wide tx = tap_position<s>(coordinate(run, x_axis, index), width);
    const Wide ty = tap_position<s>(coordinate(run, y_axis, index), height);
    const Ints<Wide> clear = within(tx, x_limit);
    if (!all(course == Course::sloped ? clear & within(ty, to_float(height.last)) : clear)) break;

    const Taps<Wide> x = inside_tap_split(tx), y = inside_tap_split(ty);
    const Wide offset = floor_of_positive(tx) - first_of_four(floor_of_positive(tx));
    if (!unit_only && !keeps_domain<course>(offset, x.weight)) break;

    store(block.column + i, x.lower);
    store(block.x_weight + i, x.weight);
    if (course == Course::dense) store(block.offset + i, offset);
    if (course == Course::sloped)
      store(block.row + i, y.lower), store(block.y_weight + i, y.weight);
  }
  return i;
}

/// Three steps of under 0.65 texels cannot pass two columns, as long as the lanes of a group are
/// one index apart, no fold reverses them and the coordinates are small enough to round by less
/// than 0.05. `index` holds the run indices of the group where the course begins. Indices that
/// have drifted past 2^24 stay more than one apart once they are small again; below 2^24 every
/// lane adds exactly, so lanes one apart stay so.
template <Sampler s>
inline bool is_dense(const auto& run, f32x4 index) {
  if (s.address == clamp_repeat || s.address == clamp_mirrored_repeat) return false;
  const float width = run.image.float_size[x_axis], unit = s.coords == normalized ? width : 1;
  const float step = run.step[x_axis] * unit;
  return step >= 0 && step < 0.65f && abs(run.origin)[x_axis] * unit + width < 0x1p16f &&
         all(evenly_spaced<1>(index));
}

}  // namespace
}  // namespace unorm8_bgr1
