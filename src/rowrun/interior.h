// The inner loop of every linear run that is sampled pixel by pixel, for groups clear of the edges.
//
// From a coordinate to a colour is a long chain of dependent steps. Cutting it in two, with the
// taps of a block of pixels worked out first and fetched afterwards, lets far more of it overlap.
#pragma once

#include "quad2d/blend.h"
#include "rowrun/block.h"
#include "rowrun/run.h"

namespace unorm8_bgr1 {
namespace {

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
    const auto corner = [&](int k) {
      return texel_address(image, block.column[i + k], block.row[i + k]);
    };
    return blend_squares(corner, image.row_pitch, load<Wide>(block.x_weight + i),
                         load<Wide>(block.y_weight + i), scale);
  });
}

/// One row's blends along x for the pixels of a block from `i` on.
template <Course course>
inline Channels<Wide> row_value(const uint8_t* row, const Block& block, size_t i, f32x4 scale) {
  const auto tap = [&](int k) { return row + texel_size * block.column[i + k]; };
  const Wide weight = load<Wide>(block.x_weight + i);
  if constexpr (course == Course::dense) {
    // Neighbours share their texels, so each is unpacked once and then handed out.
    const auto texels = channel_unpack(join(load<i32x4>(tap(0)), load<i32x4>(tap(4))), scale);
    const Wide offset = load<Wide>(block.offset + i);
    const auto blend = [&](auto v) {
      return lerp(permute(v, truncate(offset)), permute(v, truncate(offset + 1)), weight);
    };
    return opaque(per_channel(blend, texels));
  } else if constexpr (course == Course::paired) {
    const auto pair = [&](int k) { return tap(k / 4 * 4) + 2 * texel_size * (k % 4); };
    return blend_columns<Domain::byte>(gather_pairs<Ints<Wide>>(pair), weight, scale);
  } else {
    return blend_columns<Domain::unit>(gather_pairs<Ints<Wide>>(tap), weight, scale);
  }
}

template <Sampler s, bool unit_only, Course course>
inline size_t flat_interior(const auto& run, Cursor at) {
  const Taps<f32x4> rows = linear_taps<s>(run.origin, extents(run.image));
  if (outside_taps(rows)[y_axis] < 0) return at.group;
  const uint8_t* top = texel_address(run.image, 0, rows.lower[y_axis]);
  const uint8_t* bottom = texel_address(run.image, 0, rows.upper[y_axis]);
  const Wide y_weight = splat<Wide>(rows.weight[y_axis]);
  const f32x4 scale = channel_scale(run.image);
  const auto one_row = [&](const Block& block, size_t i) {
    return row_value<course>(top, block, i, scale);
  };
  const auto two_rows = [&](const Block& block, size_t i) {
    return opaque(lerp(one_row(block, i), row_value<course>(bottom, block, i, scale), y_weight));
  };
  return top == bottom ? sample_blocks<s, unit_only, course>(run, at, one_row)
                       : sample_blocks<s, unit_only, course>(run, at, two_rows);
}

template <Sampler s, bool unit_only>
[[gnu::noinline]] inline size_t sample_interior(const auto& run, f32x4 index, size_t group) {
  if (run.step[y_axis] != 0) return sloped_interior<s, unit_only>(run, {index, group});
  if constexpr (can_permute) {
    if (is_dense<s>(run, index))
      return flat_interior<s, unit_only, Course::dense>(run, {index, group});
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
inline bool clear_groups(const auto& run, Cursor& at) {
  if (run.group_count - at.group < 2) return false;
  const size_t done = sample_interior<s, unit_only>(run, at.index, at.group) - at.group;
  at = {at.index + float(4 * ptrdiff_t(done)), at.group + done};
  return done > 0;
}

}  // namespace
}  // namespace unorm8_bgr1
