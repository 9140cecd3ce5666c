// The inner loop of the integer-step walks: texels a fixed distance apart, and one pair of weights.
#pragma once

#include "quad2d/blend.h"
#include "rowrun/output.h"

namespace unorm8_bgr1 {
namespace {

/// A stretch of groups whose taps are all inside the image.
struct Stretch {
  size_t begin, end;
  const uint8_t* first;    // the upper left tap of the first pixel
  ptrdiff_t texel_stride;  // bytes from pixel to pixel
  ptrdiff_t row_step;      // bytes from the top row to the bottom row
  f32x4 weights;           // x in lane 0, y in lane 1; 0 on a collapsed axis
};

/// Steps of one and two columns along a row have loads of their own. This stands for all others.
constexpr int any_step = 0;

/// The texel of each pixel, from the one at `from` on. `spacing` is 1, 2 or `any_step`.
template <int spacing, class I>
inline I walk_texels(const uint8_t* from, ptrdiff_t stride) {
  if constexpr (spacing == 1) return load<I>(from);
  else if constexpr (spacing == 2) return load_every_other<I>(from);
  else return gather<I>([&](int k) { return from + k * stride; });
}

/// The same with the texel to the right of each.
template <int spacing, class I>
inline Pairs<I> walk_pairs(const uint8_t* from, ptrdiff_t stride) {
  if constexpr (spacing == 1) return {load<I>(from), load<I>(from + texel_size)};
  else return gather_pairs<I>([&](int k) { return from + k * stride; });
}

/// Both rows of a pixel are blended in one pass. A step of -1 or -2 loads its texels from left to
/// right as 1 or 2 does, and reverses the colours.
template <int step, bool blend_x, bool blend_y>
[[gnu::noinline]] inline void walk_loop(const auto& run, const Stretch& shared) {
  constexpr int spacing = step < 0 ? -step : step;
  constexpr Domain domain = spacing == 1 ? Domain::unit : Domain::byte;
  const Stretch walk = shared;
  const auto out = run.out;
  const f32x4 scale = channel_scale(run.image);
  const ptrdiff_t stride = step == any_step ? walk.texel_stride : step * texel_size;
  const ptrdiff_t load_stride = step < 0 ? -stride : stride;
  size_t offset = 0;
  for_groups(walk.begin, walk.end, [&]<class F>(F, size_t group) {
    const uint8_t* top = walk.first + ptrdiff_t(offset) + (step < 0 ? (lanes<F> - 1) * stride : 0);
    const uint8_t* bottom = top + walk.row_step;
    const auto pairs = [&](const uint8_t* from) {
      return walk_pairs<spacing, Ints<F>>(from, load_stride);
    };
    const auto plain = [&](const uint8_t* from) {
      return channel_unpack(walk_texels<spacing, Ints<F>>(from, load_stride), scale);
    };
    const F x_weight = splat<F>(walk.weights[0]), y_weight = splat<F>(walk.weights[1]);
    Channels<F> colours;
    if (blend_x && blend_y)
      colours = blend_rows<domain>(pairs(top), pairs(bottom), x_weight, y_weight, scale);
    else if (blend_x) colours = blend_columns<domain>(pairs(top), x_weight, scale);
    else if (blend_y) colours = opaque(lerp(plain(top), plain(bottom), y_weight));
    else colours = plain(top);
    store_groups(out, group, step < 0 ? per_channel(reverse<F>, colours) : colours);
    offset += lanes<F> * size_t(stride);
  });
}

template <int step>
inline void walk_with_step(const auto& run, const Stretch& walk) {
  const bool blend_x = walk.weights[0] != 0, blend_y = walk.weights[1] != 0;
  if (blend_x)
    blend_y ? walk_loop<step, true, true>(run, walk) : walk_loop<step, true, false>(run, walk);
  else blend_y ? walk_loop<step, false, true>(run, walk) : walk_loop<step, false, false>(run, walk);
}

/// `step` is the columns from pixel to pixel of a row walk, or `any_step` for a diagonal.
inline void walk_stretch(const auto& run, const Stretch& walk, int32_t step) {
  switch (step) {
    case 1: return walk_with_step<1>(run, walk);
    case -1: return walk_with_step<-1>(run, walk);
    case 2: return walk_with_step<2>(run, walk);
    case -2: return walk_with_step<-2>(run, walk);
    default: return walk_with_step<any_step>(run, walk);
  }
}

}  // namespace
}  // namespace unorm8_bgr1
