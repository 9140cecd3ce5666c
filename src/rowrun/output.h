// The two forms of the output of a run, and the stores into them. Positions count groups of four.
#pragma once

#include "frame/channels.h"
#include "simd/level.h"

namespace unorm8_bgr1 {
namespace {

struct PixelOutput {
  static constexpr Layout layout = Layout::pixels;
  pixel* pixels;
};

struct PlaneOutput {
  static constexpr Layout layout = Layout::planes;
  channel_plane red, green, blue, alpha;
};

/// Stores one group, or two from eight lanes.
template <class F>
inline void store_groups(const PixelOutput& out, size_t group, Channels<F> colours) {
  auto [a, b, c, d] = colours;
  transpose(a, b, c, d);
  pixel* to = out.pixels + 4 * group;
  to[0] = low_half(a), to[1] = low_half(b), to[2] = low_half(c), to[3] = low_half(d);
  if constexpr (lanes<F> == 8)
    to[4] = high_half(a), to[5] = high_half(b), to[6] = high_half(c), to[7] = high_half(d);
}

template <class F>
inline void store_groups(const PlaneOutput& out, size_t group, Channels<F> colours) {
  store(out.red + 4 * group, colours.red);
  store(out.green + 4 * group, colours.green);
  store(out.blue + 4 * group, colours.blue);
  store(out.alpha + 4 * group, colours.alpha);
}

/// Calls `visit(F{}, group)` on the groups from `begin` to before `end`, as many at a time as the
/// widest vector holds.
inline void for_groups(size_t begin, size_t end, auto visit) {
  constexpr size_t stride = lanes<Wide> / 4;
  size_t group = begin;
#pragma nounroll
  for (; group + stride <= end; group += stride) visit(Wide{}, group);
  if (stride > 1 && group < end) visit(f32x4{}, group);
}

/// Gives the groups from `begin` to before `end` one colour.
template <class Output>
inline void fill(Output out, size_t begin, size_t end, pixel colour) {
  for_groups(begin, end, [&]<class F>(F, size_t group) {
    store_groups(out, group,
                 Channels<F>{splat<F>(colour[0]), splat<F>(colour[1]), splat<F>(colour[2]),
                             splat<F>(colour[3])});
  });
}

/// Replaces every float of a group that is already stored by `change` of it.
inline void rewrite_group(const PixelOutput& out, size_t group, auto change) {
  for (size_t k = 4 * group; k < 4 * group + 4; ++k) out.pixels[k] = change(out.pixels[k]);
}

inline void rewrite_group(const PlaneOutput& out, size_t group, auto change) {
  const channel_plane planes[] = {out.red, out.green, out.blue, out.alpha};
  for (float* plane : planes) store(plane + 4 * group, change(load<f32x4>(plane + 4 * group)));
}

}  // namespace
}  // namespace unorm8_bgr1
