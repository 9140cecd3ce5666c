// The sampling rules: from a coordinate to texel indices and a weight, lane by lane. A single-texel
// read has x, y and z in its lanes; a batch read has one axis of several points there.
//
// Whatever the coordinate, an index is inside the image or, under `clamp` alone, negative. That
// holds for axes of up to 2^24 texels, as the descriptor allows: beyond, a size is not exact.
// `clamp_none` follows the rules of `clamp_edge`.
#pragma once

#include "frame/sampler.h"
#include "simd/level.h"
#include "unorm8_bgr1/image_desc.h"

namespace unorm8_bgr1 {
namespace {

/// In each lane, the extent of the axis that the lane samples.
template <class F>
struct Extent {
  F size;
  Ints<F> last;
};

enum Axis { x_axis, y_axis, z_axis };

inline Extent<f32x4> extents(const image_desc& image) {
  return {image.float_size, image.last_index};
}

template <class F>
inline Extent<F> extent(const image_desc& image, Axis axis) {
  return {splat<F>(image.float_size[axis]), splat<Ints<F>>(image.last_index[axis])};
}

/// Both folds give [0, 1] for a finite coordinate, and NaN for any other.
template <class F>
inline F repeat_fold(F c) {
  return c - floor(c);
}
template <class F>
inline F mirror_fold(F c) {
  const F half = rint(c * 0.5f);
  return abs(c - (half + half));
}

/// The coordinate in texels. The clamp to the edge is left to the two rules below: bounding the
/// index picks the same texels as bounding the coordinate first, and is one step in place of two.
template <Sampler s, class F>
inline F texel_coord(F c, F size) {
  if constexpr (s.address == clamp_repeat) return repeat_fold(c) * size;
  else if constexpr (s.address == clamp_mirrored_repeat) return mirror_fold(c) * size;
  else if constexpr (s.coords == normalized) return c * size;
  else return c;
}

template <Sampler s, class F>
inline Ints<F> nearest_index(F c, const Extent<F>& axis) {
  const F u = texel_coord<s>(c, axis.size);
  if constexpr (s.address == clamp) return truncate(u) | ~((u >= 0) & (u < axis.size));
  else if constexpr (s.address == clamp_repeat) return truncate(u) & (u < axis.size);
  else return truncate(bound(u, axis.size - 1));
}

/// A layer is not sampled: under every sampler it is rounded and clamped into the array.
inline i32x4 layer_index(f32x4 c, const Extent<f32x4>& axis) {
  return truncate(rint(bound(c, axis.size - 1)));
}

/// The two texels on either side of a coordinate, and the share of the upper one. An axis whose
/// taps are equal is collapsed: it has one texel and no blend.
template <class F>
struct Taps {
  Ints<F> lower, upper;
  F weight;
};

/// The coordinate measured from the centre of texel 0.
template <Sampler s, class F>
inline F tap_position(F c, const Extent<F>& axis) {
  return texel_coord<s>(c, axis.size) - 0.5f;
}

/// Whether both taps of the position `t` are inside the image.
template <class F>
inline Ints<F> taps_inside(F t, const Extent<F>& axis) {
  return (t >= 0) & (t <= to_float(axis.last));
}

/// On a texel centre both taps are that texel, so nothing beyond it is ever loaded.
template <class F>
inline Taps<F> tap_split(F t) {
  const F whole = floor_in_range(t);
  const Ints<F> lower = truncate(whole);
  return {lower, lower - (whole != t), t - whole};
}

/// The same for a position that is not negative, where the lower tap need not wait for the floor.
template <class F>
inline Taps<F> inside_tap_split(F t) {
  const F whole = floor_of_positive(t);
  return {truncate(t), truncate(t) - (whole != t), t - whole};
}

/// Marks taps past the last texel with -1, so that a tap is outside exactly when it is negative.
template <class F>
inline Taps<F> border_mark(const Taps<F>& taps, Ints<F> last) {
  return {taps.lower | (taps.lower > last), taps.upper | (taps.upper > last), taps.weight};
}

/// Negative in the lanes that have a marked tap outside the image.
template <class F>
inline Ints<F> outside_taps(const Taps<F>& taps) {
  return taps.lower | taps.upper;
}

/// The final taps of the position `t`.
template <address_mode mode, class F>
inline Taps<F> linear_tap_index(F t, const Extent<F>& axis) {
  if constexpr (mode == clamp) {
    return border_mark(tap_split(t), axis.last);
  } else if constexpr (mode == clamp_repeat) {
    // `min` turns NaN into a number. On an axis longer than 2^23 the position can round up to the
    // size, so the lower tap needs a bound too.
    const auto [lower, upper, weight] = tap_split(min(t, axis.size - 0.5f));
    return {lower < 0 ? axis.last : min(lower, axis.last), upper & ~(upper > axis.last), weight};
  } else {
    return inside_tap_split(bound(t, to_float(axis.last)));
  }
}

template <Sampler s, class F>
inline Taps<F> linear_taps(F c, const Extent<F>& axis) {
  return linear_tap_index<s.address>(tap_position<s>(c, axis), axis);
}

}  // namespace
}  // namespace unorm8_bgr1
