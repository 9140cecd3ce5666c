// Colours of four or eight pixels, and the two layouts in which hosts exchange them.
#pragma once

#include "simd/lanes.h"

namespace unorm8_bgr1 {
namespace {

/// Batch reads work in this form whatever the table, and change it only to hand it over.
template <class F>
struct Channels {
  F red, green, blue, alpha;
};

/// Whole pixels in a `FunctionTable`, channel vectors and planes in a `FunctionTableTransposed`.
enum class Layout { pixels, planes };

/// Applies `operation` channel by channel.
template <class... F>
inline auto per_channel(auto operation, const Channels<F>&... c) {
  return Channels<decltype(operation(c.red...))>{operation(c.red...), operation(c.green...),
                                                 operation(c.blue...), operation(c.alpha...)};
}

template <class F>
inline Channels<F> lerp(const Channels<F>& a, const Channels<F>& b, F weight) {
  return per_channel([&](F from, F to) { return lerp(from, to, weight); }, a, b);
}

/// Any blend of texels inside the image has alpha 1. Saying so spares the arithmetic.
template <class F>
inline Channels<F> opaque(const Channels<F>& c) {
  return {c.red, c.green, c.blue, splat<F>(1.0f)};
}

/// The result of a four-wide read.
template <Layout layout>
inline f32x16 pack_result(Channels<f32x4> colours) {
  auto [a, b, c, d] = colours;
  if constexpr (layout == Layout::pixels) transpose(a, b, c, d);
  return __builtin_shufflevector(join(a, b), join(c, d), 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                 13, 14, 15);
}

/// The result of an eight-wide read.
template <Layout layout>
inline f32x32 pack_result(Channels<f32x4> low, Channels<f32x4> high) {
  auto [a, b, c, d] = low;
  auto [e, f, g, h] = high;
  if constexpr (layout == Layout::planes) return {{a, e, b, f, c, g, d, h}};
  transpose(a, b, c, d);
  transpose(e, f, g, h);
  return {{a, b, c, d, e, f, g, h}};
}

}  // namespace
}  // namespace unorm8_bgr1
