// The inner loop of every linear run that is sampled pixel by pixel, for groups clear of the edges.
//
// From a coordinate to a colour is a long chain of dependent steps. Cutting it in two, with the
// taps of a block of pixels worked out first and fetched afterwards, lets far more of it overlap.
#pragma once

#include "quad2d/blend.h"
#include "rowrun/run.h"

namespace unorm8_bgr1 {
namespace {

constexpr int block_pixels = 64;
constexpr int wide_groups = lanes<Wide> / 4;

/// The lower taps and the weights of a block of pixels.
struct alignas(sizeof(Wide)) Block {
  uint32_t column[block_pixels], row[block_pixels];
  float x_weight[block_pixels], y_weight[block_pixels];
};

/// A sloped run has rows for each pixel. A flat one has the same one or two for all of them.
enum class Slope { sloped, flat };

/// Whether the texel after the lower tap of the position `t` is inside the image too, so that the
/// pair can be loaded even where its weight is 0.
inline Ints<Wide> clear_of_edges(Wide t, const Extent<Wide>& axis) {
  return (t >= 0) & (t < to_float(axis.last));
}

/// Whether the four-wide read might take `pair_stride` for a group with these lower taps.
inline bool may_pair(Wide columns) {
  const int spaced = sign_bits(columns - first_of_four(columns) == widen<Wide>(f32x4{0, 2, 4, 6}));
  return (spaced & 0xF) == 0xF || spaced >> 4 == 0xF;
}

/// Fills `block` from `at` on and moves `at` along, until the block is full, the run ends or a
/// group does not suit. Returns the number of pixels.
template <Sampler s, Slope slope, bool unit_only>
inline int plan_block(const auto& run, Cursor& at, Block& block) {
  const auto width = extent<Wide>(run.image, x_axis), height = extent<Wide>(run.image, y_axis);
  const int room = 4 * int(min<size_t>(run.group_count - at.group, block_pixels / 4));
  Wide index = indices_from<Wide>(at.index);
  int i = 0;
#pragma nounroll
  for (; i + lanes<Wide> <= room; i += lanes<Wide>, index = next_indices(index)) {
    const Wide tx = tap_position<s>(coordinate(run, x_axis, index), width);
    const Wide ty = tap_position<s>(coordinate(run, y_axis, index), height);
    const Wide column = floor_of_positive(tx), row = floor_of_positive(ty);
    if (!all(clear_of_edges(tx, width) &
             (slope == Slope::flat ? ~Ints<Wide>{} : clear_of_edges(ty, height))))
      break;
    if (!unit_only && may_pair(column)) break;
    store(block.column + i, truncate(tx));
    store(block.x_weight + i, tx - column);
    if (slope == Slope::flat) continue;
    store(block.row + i, truncate(ty));
    store(block.y_weight + i, ty - row);
  }
  at = {low_half(index), at.group + i / 4};
  return i;
}

/// Stores `colours(i)` for the pixels of a block, the first of which is in `group`.
inline void store_block(auto out, size_t group, int pixels, auto colours) {
#pragma nounroll
  for (int i = 0; i < pixels; i += lanes<Wide>, group += wide_groups)
    store_groups(out, group, colours(size_t(i)));
}

[[gnu::noinline]] inline void blend_sloped_block(const auto& run, size_t group, const Block& block,
                                                 int pixels) {
  const image_desc image = run.image;
  const f32x4 scale = channel_scale(image);
  store_block(run.out, group, pixels, [&](size_t i) {
    const auto row = [&](size_t offset) {
      return gather_pairs<Ints<Wide>>([&](int k) {
        return texel_address(image, block.column[i + k], block.row[i + k]) + offset;
      });
    };
    return blend_rows<Domain::unit>(row(0), row(image.row_pitch), load<Wide>(block.x_weight + i),
                                    load<Wide>(block.y_weight + i), scale);
  });
}

/// The rows of a run that stays on them. `bottom` is `top` if y is collapsed.
struct RowPair {
  const uint8_t *top, *bottom;
  float weight;
};

inline RowPair row_pair(const image_desc& image, const Taps<f32x4>& taps) {
  return {texel_address(image, 0, taps.lower[y_axis]), texel_address(image, 0, taps.upper[y_axis]),
          taps.weight[y_axis]};
}

[[gnu::noinline]] inline void blend_flat_block(const auto& run, size_t group, const Block& block,
                                               int pixels, RowPair rows) {
  const f32x4 scale = channel_scale(run.image);
  const auto fetch = [&](const uint8_t* row, size_t i) {
    return gather_pairs<Ints<Wide>>([&](int k) { return row + texel_size * block.column[i + k]; });
  };
  if (rows.top == rows.bottom) {
    store_block(run.out, group, pixels, [&](size_t i) {
      return blend_columns<Domain::unit>(fetch(rows.top, i), load<Wide>(block.x_weight + i), scale);
    });
  } else {
    store_block(run.out, group, pixels, [&](size_t i) {
      return blend_rows<Domain::unit>(fetch(rows.top, i), fetch(rows.bottom, i),
                                      load<Wide>(block.x_weight + i), splat<Wide>(rows.weight),
                                      scale);
    });
  }
}

/// Samples in the unit domain from `at` on, for as long as the groups are clear of the edges; that
/// may be none. Unless `unit_only`, it also stops where the four-wide read might blend bytes.
template <Sampler s, bool unit_only>
inline void interior_groups(const auto& run, Cursor& at) {
  if (run.group_count - at.group < wide_groups) return;
  Block block;
  const auto each_block = [&]<Slope slope>(auto blend) {
    for (int pixels = block_pixels; pixels == block_pixels;) {
      const size_t group = at.group;
      pixels = plan_block<s, slope, unit_only>(run, at, block);
      if (pixels > 0) blend(group, pixels);
    }
  };
  if (run.step[y_axis] != 0) {
    each_block.template operator()<Slope::sloped>(
        [&](size_t group, int pixels) { blend_sloped_block(run, group, block, pixels); });
  } else {
    const Taps<f32x4> rows = linear_taps<s>(run.origin, extents(run.image));
    if ((rows.lower[y_axis] | rows.upper[y_axis]) < 0) return;
    each_block.template operator()<Slope::flat>([&](size_t group, int pixels) {
      blend_flat_block(run, group, block, pixels, row_pair(run.image, rows));
    });
  }
}

}  // namespace
}  // namespace unorm8_bgr1
