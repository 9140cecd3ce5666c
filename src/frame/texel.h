// Where a texel lies, and how it becomes a colour.
#pragma once

#include "frame/channels.h"
#include "simd/lanes.h"
#include "unorm8_bgr1/image_desc.h"

namespace unorm8_bgr1 {
namespace {

constexpr ptrdiff_t texel_size = 4;

constexpr pixel border_colour = {};

/// Checks nothing. The sum is unsigned because it wraps in the 32-bit build.
inline uint8_t* texel_address(const image_desc& image, size_t x, size_t y, size_t z = 0) {
  const size_t offset =
      x * texel_size + y * size_t(image.row_pitch) + z * size_t(image.slice_pitch);
  return static_cast<uint8_t*>(image.texel_data) + ptrdiff_t(offset);
}

/// The block that a descriptor's pointer points into.
template <class Block>
inline const Block& const_block(const void* base) {
  return *reinterpret_cast<const Block*>(static_cast<const uint8_t*>(base) - offsetof(Block, base));
}

inline f32x4 channel_scale(const image_desc& image) {
  return const_block<read_const_block>(image.read_consts).channel_scale;
}

inline i32x4 texel_bytes(const uint8_t* texel) {
  return __builtin_convertvector(load<u8x4>(texel), i32x4);
}

/// Red, green, blue, 255.
inline i32x4 texel_unpack(const uint8_t* texel) {
  return __builtin_shufflevector(texel_bytes(texel), splat<i32x4>(255), 2, 1, 0, 7);
}

inline pixel texel_fetch(const image_desc& image, const uint8_t* texel) {
  return to_float(texel_unpack(texel)) * channel_scale(image);
}

/// The bytes of a texel group as floats. A byte is masked where it lies, which needs no shuffle
/// and no 256-bit integer shift, so green comes out 2^8 and red 2^16 times too large. Powers of
/// two change no rounding, and `to_unit` takes them out again.
template <class I>
inline auto raw_channels(I texels) {
  using F = decltype(to_float(texels));
  return Channels<F>{to_float(texels & 0xFF0000), to_float(texels & 0xFF00),
                     to_float(texels & 0xFF), splat<F>(255.0f)};
}

/// From `raw_channels` to [0, 1]. `scale` is `channel_scale`.
template <class F>
inline Channels<F> to_unit(const Channels<F>& raw, f32x4 scale) {
  const F s = widen<F>(scale);
  return opaque<F>({raw.red * (s * 0x1p-16f), raw.green * (s * 0x1p-8f), raw.blue * s, {}});
}

template <class I>
inline auto channel_unpack(I texels, f32x4 scale) {
  return to_unit(raw_channels(texels), scale);
}

}  // namespace
}  // namespace unorm8_bgr1
