// Blends of texel groups that lie inside the image.
#pragma once

#include "frame/texel.h"
#include "simd/gather.h"
#include "simd/level.h"

namespace unorm8_bgr1 {
namespace {

/// Whether a pair of texels is scaled to [0, 1] before it is blended along x, or after. The last
/// bits differ, so each path's domain is part of what the library promises. Rows and slices are
/// always blended in the unit domain.
enum class Domain { unit, byte };

template <Domain domain, class F>
inline Channels<F> blend_columns(const Pairs<Ints<F>>& texels, F weight, f32x4 scale) {
  const Channels<F> left = raw_channels(texels.left), right = raw_channels(texels.right);
  if constexpr (domain == Domain::byte) return to_unit(lerp(left, right, weight), scale);
  else return opaque(lerp(to_unit(left, scale), to_unit(right, scale), weight));
}

template <Domain domain, class F>
inline Channels<F> blend_rows(const Pairs<Ints<F>>& top, const Pairs<Ints<F>>& bottom, F x_weight,
                              F y_weight, f32x4 scale) {
  if constexpr (lanes<F> < lanes<Wide>) {
    // Both rows fit in one vector.
    const Pairs<i32x8> texels = {join(top.left, bottom.left), join(top.right, bottom.right)};
    const auto rows = blend_columns<domain>(texels, join(x_weight, x_weight), scale);
    const auto blend = [&](f32x8 v) { return lerp(low_half(v), high_half(v), y_weight); };
    return opaque(per_channel(blend, rows));
  } else {
    return opaque(lerp(blend_columns<domain>(top, x_weight, scale),
                       blend_columns<domain>(bottom, x_weight, scale), y_weight));
  }
}

/// Blends in the unit domain the two by two texels whose upper left is at `corner(k)` in lane k.
template <class F>
inline Channels<F> blend_squares(auto corner, size_t row_pitch, F x_weight, F y_weight,
                                 f32x4 scale) {
  const auto fetch = [&](size_t below) {
    return gather_pairs<Ints<F>>([&](int k) { return corner(k) + below; });
  };
  return blend_rows<Domain::unit>(fetch(0), fetch(row_pitch), x_weight, y_weight, scale);
}

}  // namespace
}  // namespace unorm8_bgr1
