// Single-texel reads of every shape.
#pragma once

#include "frame/texel.h"
#include "single/rules.h"

namespace unorm8_bgr1 {
namespace {

/// How many lanes of the coordinate are sampled, and whether lane 2 is a layer.
struct Shape {
  int axes;
  bool layered;
};

constexpr Shape shape_1d = {1, false}, shape_1d_arr = {1, true};
constexpr Shape shape_2d = {2, false}, shape_2d_arr = {2, true};
constexpr Shape shape_3d = {3, false};

/// Whether any sampled lane is negative.
template <Shape shape>
inline bool any_outside(i32x4 index) {
  return (sign_bits(index) & ((1 << shape.axes) - 1)) != 0;
}

/// The texel at `index`, in `layer` of an array, as floats or as its bytes.
template <Shape shape, address_mode mode, class Colour>
inline Colour read_indexed(const image_desc& image, i32x4 index, i32x4 layer) {
  if (mode == clamp && any_outside<shape>(index)) return bit_cast<Colour>(border_colour);
  const int32_t z = shape.layered ? layer[z_axis] : shape.axes == 3 ? index[z_axis] : 0;
  const uint8_t* texel = texel_address(image, index[x_axis], index[y_axis], z);
  if constexpr (__is_same(Colour, pixel)) return texel_fetch(image, texel);
  else return bit_cast<Colour>(texel_unpack(texel));
}

template <address_mode mode>
inline i32x4 int_coord_index(i32x4 at, i32x4 last) {
  if constexpr (mode == clamp) return at | (at > last);
  else if constexpr (mode == clamp_edge) return bound(at, last);
  else return at;
}

/// Only a blend with the border needs each texel's alpha. Any other leaves the bytes in the order
/// of memory, for `opaque_pixel` to sort out once.
template <bool bordered>
inline f32x4 raw_texel(const uint8_t* texel) {
  return to_float(bordered ? texel_unpack(texel) : texel_bytes(texel));
}

inline pixel opaque_pixel(f32x4 blend) {
  return __builtin_shufflevector(blend, splat<f32x4>(1.0f), 2, 1, 0, 7);
}

inline pixel blend_lane(pixel a, pixel b, f32x4 weights, int lane) {
  return lerp(a, b, splat<f32x4>(weights[lane]));
}

/// Blends the taps of the axes up to `axis`, x first, in the row or slice that `y` and `z` name.
/// With `bordered` some tap is outside: those count as the border colour, and no pair is blended
/// in the byte domain.
template <int axis, address_mode mode, bool bordered>
inline pixel blend_taps(const image_desc& image, const Taps<f32x4>& taps, uint32_t y, uint32_t z) {
  const int32_t lower = taps.lower[axis], upper = taps.upper[axis];
  const auto value_of = [&](int32_t tap) {
    if (bordered && tap < 0) return border_colour;
    if constexpr (axis == z_axis) return blend_taps<y_axis, mode, bordered>(image, taps, y, tap);
    else if constexpr (axis == y_axis)
      return blend_taps<x_axis, mode, bordered>(image, taps, tap, z);
    else
      return raw_texel<bordered>(texel_address(image, uint32_t(tap), y, z)) * channel_scale(image);
  };
  if (lower == upper) return value_of(lower);

  const bool wrap_pair = mode == clamp_repeat && upper < lower;
  if (axis == x_axis && !bordered && !wrap_pair) {
    const uint8_t* left = texel_address(image, uint32_t(lower), y, z);
    const pixel a = raw_texel<false>(left), b = raw_texel<false>(left + texel_size);
    return blend_lane(a, b, taps.weight, axis) * channel_scale(image);
  }
  return blend_lane(value_of(lower), value_of(upper), taps.weight, axis);
}

template <Shape shape, Sampler s>
inline pixel read_linear(const image_desc& image, f32x4 at) {
  constexpr int top_axis = shape.axes - 1;
  const Extent<f32x4> axes = extents(image);
  const f32x4 t = tap_position<s>(at, axes);
  const int32_t layer = shape.layered ? layer_index(at, axes)[z_axis] : 0;
  // A 1D read does not blend rows, but lane 1 still says which row it reads.
  const bool has_row = shape.axes == 1 && !shape.layered;
  const int32_t row = has_row ? linear_tap_index<clamp_edge>(t, axes).lower[y_axis] : 0;

  if constexpr (s.address == clamp) {
    if (!any_outside<shape>(~taps_inside(t, axes)))
      return opaque_pixel(
          blend_taps<top_axis, clamp, false>(image, inside_tap_split(t), row, layer));
    const Taps<f32x4> taps = linear_tap_index<clamp>(t, axes);
    // Unlike the other shapes, a 1D read at NaN gives the border colour.
    if (shape.axes == 1 && any_outside<shape>(taps.lower & taps.upper)) return border_colour;
    return blend_taps<top_axis, clamp, true>(image, taps, row, layer);
  } else {
    const Taps<f32x4> taps = linear_tap_index<s.address>(t, axes);
    return opaque_pixel(blend_taps<top_axis, s.address, false>(image, taps, row, layer));
  }
}

template <Shape shape, Sampler s, class Colour = pixel>
inline Colour read_texel(const image_desc& image, f32x4 at) {
  if constexpr (s.filter == linear) {
    return read_linear<shape, s>(image, at);
  } else {
    const Extent<f32x4> axes = extents(image);
    return read_indexed<shape, s.address, Colour>(image, nearest_index<s>(at, axes),
                                                  layer_index(at, axes));
  }
}

template <Shape shape, Sampler s, class Colour>
inline Colour read_texel(const image_desc& image, i32x4 at) {
  const i32x4 last = image.last_index;
  return read_indexed<shape, s.address, Colour>(image, int_coord_index<s.address>(at, last),
                                                bound(at, last));
}

}  // namespace
}  // namespace unorm8_bgr1
