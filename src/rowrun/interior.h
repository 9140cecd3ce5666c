// The inner loop of every linear run that is sampled pixel by pixel, for groups clear of the edges.
//
// From a coordinate to a colour is a long chain of dependent steps. Cutting it in two, with the
// taps of a block of pixels worked out first and fetched afterwards, lets far more of it overlap.
#pragma once

#include "quad2d/blend.h"
#include "rowrun/run.h"

namespace unorm8_bgr1 {
namespace {

constexpr size_t block_pixels = 128;

/// The lower taps and the weights of a block of pixels.
struct alignas(sizeof(Wide)) Block {
  uint32_t column[block_pixels], row[block_pixels];
  uint32_t offset[block_pixels];  // columns from the first of the group

  float x_weight[block_pixels], y_weight[block_pixels];
};

enum class Course {
  sloped,  // each pixel has rows of its own
  flat,    // all pixels have the same rows
  dense,   // flat, with each group's lower taps in the four columns from its first
  paired,  // flat, with groups that the four-wide read blends by `pair_stride`
};

/// Negative where 0 <= t < limit.
inline Ints<Wide> within(Wide t, Wide limit) { return ~to_bits(t) & (t < limit); }

/// Whether the groups are of the kind that the course blends. `offset` is each lower tap less the
/// first of its group.
template <Course course>
inline bool suits(Wide offset, Wide weight) {
  const Ints<Wide> spaced = offset == widen<Wide>(f32x4{0, 2, 4, 6});
  const auto some_group = [](int bits) { return (bits & 0xF) == 0xF || bits >> 4 == 0xF; };
  if (course == Course::paired) return all(spaced & (weight != 0));
  return course == Course::dense || !some_group(sign_bits(spaced)) ||
         !some_group(sign_bits(spaced & (weight != 0)));
}

/// Fills `block` with up to `room` pixels from those at `index` on, and returns their number. It
/// stops short of the last column and row, so the texels after a lower tap can always be loaded.
template <Sampler s, bool unit_only, Course course>
inline size_t plan_block(const auto& run, Wide index, size_t room, Block& block) {
  const auto width = extent<Wide>(run.image, x_axis), height = extent<Wide>(run.image, y_axis);
  const Wide x_limit = to_float(width.last) - (course == Course::dense ? 3.0f : 0.0f);
  size_t i = 0;
#pragma nounroll
  for (; i + lanes<Wide> <= room; i += lanes<Wide>, index += float(lanes<Wide>)) {
    const Wide tx = tap_position<s>(coordinate(run, x_axis, index), width);
    const Wide ty = tap_position<s>(coordinate(run, y_axis, index), height);
    const Ints<Wide> clear = within(tx, x_limit);
    if (!all(course == Course::sloped ? clear & within(ty, to_float(height.last)) : clear)) break;
    const Wide offset = floor_of_positive(tx) - first_of_four(floor_of_positive(tx));

    const Taps<Wide> x = inside_tap_split(tx), y = inside_tap_split(ty);
    if (!unit_only && !suits<course>(offset, x.weight)) break;

    store(block.column + i, x.lower);
    store(block.x_weight + i, x.weight);
    if (course == Course::dense) store(block.offset + i, truncate(offset));
    if (course != Course::sloped) continue;
    store(block.row + i, y.lower);
    store(block.y_weight + i, y.weight);
  }
  return i;
}

/// Plans block after block from `at` on, and stores `colours(block, i)` for their pixels. Returns
/// the group where it stopped.
template <Sampler s, bool unit_only, Course course>
inline size_t sample_blocks(const auto& run, Cursor at, auto colours) {
  const auto out = run.out;
  Block block;
  // The plan adds to the indices in steps of its own, which is the same only while they are exact.
  for (size_t planned = block_pixels;
       planned == block_pixels && all(abs(at.index) < 0x1p24f - block_pixels);) {
    const size_t room = 4 * min(run.group_count - at.group, block_pixels / 4);
    planned = plan_block<s, unit_only, course>(run, indices_from<Wide>(at.index), room, block);
#pragma nounroll
    for (size_t i = 0; i < planned; i += lanes<Wide>)
      store_groups(out, at.group + i / 4, colours(block, i));
    at = {at.index + float(int(planned)), at.group + planned / 4};
  }
  return at.group;
}

template <Sampler s, bool unit_only>
inline size_t sloped_interior(const auto& run, Cursor at) {
  const image_desc image = run.image;
  const f32x4 scale = channel_scale(image);
  return sample_blocks<s, unit_only, Course::sloped>(run, at, [&](const Block& block, size_t i) {
    const auto fetch = [&](size_t below) {
      return gather_pairs<Ints<Wide>>([&](int k) {
        return texel_address(image, block.column[i + k], block.row[i + k]) + below;
      });
    };
    return blend_rows<Domain::unit>(fetch(0), fetch(image.row_pitch),
                                    load<Wide>(block.x_weight + i), load<Wide>(block.y_weight + i),
                                    scale);
  });
}

template <Sampler s, bool unit_only, Course course>
inline size_t flat_interior(const auto& run, Cursor at) {
  constexpr Domain domain = course == Course::paired ? Domain::byte : Domain::unit;
  const Taps<f32x4> rows = linear_taps<s>(run.origin, extents(run.image));
  if ((rows.lower[y_axis] | rows.upper[y_axis]) < 0) return at.group;
  const uint8_t* top = texel_address(run.image, 0, rows.lower[y_axis]);
  const uint8_t* bottom = texel_address(run.image, 0, rows.upper[y_axis]);
  const Wide y_weight = splat<Wide>(rows.weight[y_axis]);
  const f32x4 scale = channel_scale(run.image);
  const auto fetch = [](const uint8_t* row, const Block& block, size_t i) {
    const auto address = [&](int k) {
      if (course == Course::paired)
        return row + texel_size * block.column[i + k / 4 * 4] + 2 * texel_size * (k % 4);
      return row + texel_size * block.column[i + k];
    };
    if constexpr (course == Course::dense)
      return gather_close_pairs(address, load<Ints<Wide>>(block.offset + i));
    else return gather_pairs<Ints<Wide>>(address);
  };
  if (top == bottom) {
    return sample_blocks<s, unit_only, course>(run, at, [&](const Block& block, size_t i) {
      return blend_columns<domain>(fetch(top, block, i), load<Wide>(block.x_weight + i), scale);
    });
  }
  return sample_blocks<s, unit_only, course>(run, at, [&](const Block& block, size_t i) {
    return blend_rows<domain>(fetch(top, block, i), fetch(bottom, block, i),
                              load<Wide>(block.x_weight + i), y_weight, scale);
  });
}

/// Three steps of under 0.95 texels cannot pass three columns, as long as no fold reverses them and
/// the coordinates are small enough to round by less than 0.05.
template <Sampler s>
inline bool is_dense(const auto& run) {
  if (s.address == clamp_repeat || s.address == clamp_mirrored_repeat) return false;
  const float width = run.image.float_size[x_axis], unit = s.coords == normalized ? width : 1;
  const float step = run.step[x_axis] * unit;
  return step >= 0 && step < 0.95f && abs(run.origin)[x_axis] * unit + width < 0x1p17f;
}

template <Sampler s, bool unit_only>
[[gnu::noinline]] inline size_t sample_interior(const auto& run, f32x4 index, size_t group) {
  if (run.step[y_axis] != 0) return sloped_interior<s, unit_only>(run, {index, group});
  if constexpr (can_permute) {
    if (is_dense<s>(run)) return flat_interior<s, unit_only, Course::dense>(run, {index, group});
  }
  if constexpr (!unit_only) {
    const size_t end = flat_interior<s, unit_only, Course::paired>(run, {index, group});
    if (end > group) return end;
  }
  return flat_interior<s, unit_only, Course::flat>(run, {index, group});
}

/// Samples from `at` on, for as long as the groups are clear of the edges and blend alike, and
/// tells whether there were any. Unless `unit_only`, each has the domain that the four-wide read
/// gives it.
template <Sampler s, bool unit_only>
inline bool interior_groups(const auto& run, Cursor& at) {
  if (run.group_count - at.group < 2) return false;
  const size_t done = sample_interior<s, unit_only>(run, at.index, at.group) - at.group;
  at = {at.index + float(4 * ptrdiff_t(done)), at.group + done};
  return done > 0;
}

}  // namespace
}  // namespace unorm8_bgr1
