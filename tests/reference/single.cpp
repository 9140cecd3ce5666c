/*
 * Reads one pixel, and supplies the pieces that the wider reads are built from. The address mode
 * folds a coordinate into texel units, which are then split into two taps and a weight, or cut to
 * one index. A negative index stands for outside and gives 0 in all four channels. Blending before
 * or after scaling can change the last bits, so the two orders are kept apart.
 */
#include <algorithm>
#include <cmath>

#include "reference/reference.h"

namespace reference {
namespace {

// NaN fails the comparison and gives `limit`.
float clamped(float value, float limit) { return value < limit ? std::max(value, 0.0f) : limit; }

/// A fold that gives NaN reads as 1.
float texel_coord(const View& view, int axis, float c) {
  const auto size = static_cast<float>(view.size(axis));
  switch (view.mode()) {
    case clamp: return view.is_normalized() ? c * size : c;
    case clamp_repeat: return clamped(c - std::floor(c), 1) * size;
    // With 8 texels, 1.25 folds to |1.25 - 2| = 0.75, which is texel coordinate 6.
    case clamp_mirrored_repeat: return clamped(std::fabs(c - 2 * std::nearbyint(c / 2)), 1) * size;
    default: return view.is_normalized() ? clamped(c, 1) * size : clamped(c, size);
  }
}

int layer_index(const View& view, Shape shape, float c) {
  if (shape != Shape::d1_array && shape != Shape::d2_array) return 0;
  // Halves round to even, so 2.5 gives layer 2. Layers are clamped under a border as well.
  return to_int(clamped(std::nearbyint(c), static_cast<float>(view.size(2) - 1)));
}

/// Blends the values of an axis's two taps, unless it is collapsed. Outside taps are not followed.
Floats along(const Taps& taps, const std::function<Floats(int)>& value) {
  const auto tap = [&](int index) { return index < 0 ? Floats{} : value(index); };
  return taps.collapsed() ? tap(taps.lower) : lerp(tap(taps.lower), tap(taps.upper), taps.weight);
}

Floats read_linear(const View& view, Shape shape, const Floats& at) {
  const Taps x = linear_taps(view, 0, at[0]);
  Taps y = linear_taps(view, 1, at[1]);
  const int layer = layer_index(view, shape, at[2]);
  const Taps z = shape == Shape::d3 ? linear_taps(view, 2, at[2]) : Taps{layer, layer, 0};
  if (view.mode() == clamp && (shape == Shape::d1 || shape == Shape::d1_array)) {
    // A NaN x has a NaN weight, which would turn the blend of two outside taps into NaN.
    if (x.both_outside()) return {};
    const View edge = {view.image, static_cast<sampler_value>(view.sampler + 1), view.level};
    // Both taps are one row, so y is not blended and the border acts only along x.
    y.lower = y.upper = shape == Shape::d1 ? linear_taps(edge, 1, at[1]).lower : 0;
  }
  // Wrapped taps fail the last test: 7 and 0, with 8 columns, blend in the unit domain.
  const bool in_bytes =
      !x.any_outside() && !y.any_outside() && !z.any_outside() && x.upper > x.lower;
  return along(z, [&](int slice) {
    return along(y, [&](int row) {
      if (in_bytes) return byte_blend(view.image, x, row, slice);
      return along(x, [&](int column) { return scaled(bytes(view.image, column, row, slice)); });
    });
  });
}

}  // namespace

int to_int(float value) {
  // The cast is undefined outside this range, and NaN fails the comparisons.
  return value >= -0x1p31f && value < 0x1p31f ? static_cast<int>(value) : INT32_MIN;
}

Taps tap_split(float u, Level level) {
  // A u of 2.75 gives taps 2 and 3 with weight 0.25; 2.5 gives tap 2 twice with weight 0.
  const float t = u - 0.5f;
  float whole = std::floor(t);
  // Either sign still ends at INT32_MIN, but `whole` now differs from t, so the taps do not
  // collapse even for an infinite u.
  if (level == SSE3 && !(t >= -0x1p31f && t < 0x1p31f)) whole = t < 0 ? 0x1p31f : -0x1p31f;
  const int lower = to_int(whole);
  return {lower, whole != t ? lower + 1 : lower, t - whole};
}

Taps linear_taps(const View& view, int axis, float c) {
  const auto [lower, upper, weight] = tap_split(texel_coord(view, axis, c), view.level);
  const int last = view.size(axis) - 1;
  if (view.mode() == clamp) return {lower > last ? -1 : lower, upper > last ? -1 : upper, weight};
  // With 8 texels, u = 0.25 has taps -1 and 0 with weight 0.75, and the first wraps to 7.
  if (view.mode() == clamp_repeat)
    return {lower < 0 ? last : std::min(lower, last), upper > last ? 0 : upper, weight};
  return {std::clamp(lower, 0, last), std::min(upper, last), weight};
}

int nearest_index(const View& view, int axis, float c) {
  const float u = texel_coord(view, axis, c);
  const auto size = static_cast<float>(view.size(axis));
  if (view.mode() == clamp) return u >= 0 && u < size ? to_int(u) : -1;
  // Folding can round up to the full size: -1e-9 minus its floor is 1 in a float.
  if (u == size) return view.mode() == clamp_repeat ? 0 : view.size(axis) - 1;
  return to_int(u);
}

Floats bytes(const Image& image, int x, int y, int z) {
  if (x < 0 || y < 0 || z < 0) return {};
  const uint8_t* texel = image.texel(x, y, z);
  // Texels are stored blue first.
  return {float(texel[2]), float(texel[1]), float(texel[0]), 255};
}

Floats scaled(const Floats& raw) {
  constexpr float scale = 1.0f / 255;
  return {raw[0] * scale, raw[1] * scale, raw[2] * scale, raw[3] * scale};
}

Floats lerp(const Floats& a, const Floats& b, float weight) {
  Floats blend;
  for (int c = 0; c < 4; ++c) blend[c] = a[c] + weight * (b[c] - a[c]);
  return blend;
}

Floats unit_blend(const Image& image, const Taps& x, int y, int z) {
  return lerp(scaled(bytes(image, x.lower, y, z)), scaled(bytes(image, x.upper, y, z)), x.weight);
}

Floats byte_blend(const Image& image, const Taps& x, int y, int z) {
  return scaled(lerp(bytes(image, x.lower, y, z), bytes(image, x.upper, y, z), x.weight));
}

Floats bilinear(const Image& image, const Taps& x, const Taps& y, int z) {
  return lerp(unit_blend(image, x, y.lower, z), unit_blend(image, x, y.upper, z), y.weight);
}

Floats nearest_bytes(const View& view, Shape shape, const Floats& at) {
  const int z =
      shape == Shape::d3 ? nearest_index(view, 2, at[2]) : layer_index(view, shape, at[2]);
  return bytes(view.image, nearest_index(view, 0, at[0]), nearest_index(view, 1, at[1]), z);
}

Floats indexed_bytes(const View& view, Shape shape, const Ints& at) {
  const auto index = [&](int axis) {
    const int inside = std::clamp(at[axis], 0, view.size(axis) - 1);
    // The layer of a 2D array is clamped even under a border, as in float reads.
    const bool layer = axis == 2 && shape == Shape::d2_array;
    return view.mode() == clamp && !layer && inside != at[axis] ? -1 : inside;
  };
  return bytes(view.image, index(0), index(1), shape == Shape::d2 ? 0 : index(2));
}

Floats read(const View& view, Shape shape, const Floats& at) {
  return view.is_linear() ? read_linear(view, shape, at) : scaled(nearest_bytes(view, shape, at));
}

}  // namespace reference
