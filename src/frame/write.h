// Every write, and the colour conversion.
#pragma once

#include "frame/channels.h"
#include "frame/texel.h"
#include "simd/level.h"

namespace unorm8_bgr1 {
namespace {

constexpr int32_t fourth_byte = ~0xFFFFFF;

/// The two slots of the host's block that a write uses.
struct WriteConsts {
  f32x4 limit, scale;
};

inline WriteConsts write_consts_at(const void* base) {
  const auto& block = const_block<write_const_block>(base);
  return {block.write_limit, block.write_scale};
}

/// Needs no lower clamp: negative values saturate to 0 when they are narrowed. So does NaN, which
/// passes `min` as its second operand and converts to -2^31.
template <class F>
inline Ints<F> quantize(F colour, const WriteConsts& consts) {
  return round_to_int(min(widen<F>(consts.limit), colour) * widen<F>(consts.scale));
}

/// Four texels from four pixels, or from four channel vectors.
template <Layout layout>
inline i32x4 texel_pack_int(i32x4 a, i32x4 b, i32x4 c, i32x4 d) {
  if constexpr (layout == Layout::pixels) {
    const u8x16 v = saturate_to_bytes(a, b, c, d);
    return fourth_byte | bit_cast<i32x4>(__builtin_shufflevector(v, v, 2, 1, 0, 3, 6, 5, 4, 7, 10,
                                                                 9, 8, 11, 14, 13, 12, 15));
  } else {
    const u8x16 v = saturate_to_bytes(c, a, b, splat<i32x4>(255));
    return bit_cast<i32x4>(
        __builtin_shufflevector(v, v, 0, 8, 4, 12, 1, 9, 5, 13, 2, 10, 6, 14, 3, 11, 7, 15));
  }
}

inline int32_t texel_pack_int(i32x4 colour) {
  return texel_pack_int<Layout::pixels>(colour, colour, colour, colour)[0];
}

inline int32_t texel_pack(pixel colour, const WriteConsts& consts) {
  return texel_pack_int(quantize(colour, consts));
}

/// Stores a texel for each lane of an `F`. Each half of eight lanes is a group of four.
template <Layout layout, class F>
inline void store_texels(uint8_t* to, F a, F b, F c, F d, const WriteConsts& consts) {
  const Ints<F> p = quantize(a, consts), q = quantize(b, consts);
  const Ints<F> r = quantize(c, consts), s = quantize(d, consts);
  store(to, texel_pack_int<layout>(low_half(p), low_half(q), low_half(r), low_half(s)));
  if constexpr (lanes<F> == 8)
    store(to + 16, texel_pack_int<layout>(high_half(p), high_half(q), high_half(r), high_half(s)));
}

inline int32_t texel_of(const image_desc& image, pixel colour) {
  return texel_pack(colour, write_consts_at(image.write_consts));
}
inline int32_t texel_of(const image_desc&, i32x4 colour) { return texel_pack_int(colour); }
inline int32_t texel_of(const image_desc&, u32x4 colour) {
  return texel_pack_int(bit_cast<i32x4>(colour));
}

template <int dimensions>
inline void write_texel(const image_desc& image, auto colour, i32x4 at) {
  store(texel_address(image, at[0], at[1], dimensions == 3 ? at[2] : 0), texel_of(image, colour));
}

/// The four- and eight-wide writes.
template <Layout layout, class F>
inline void write_batch(const image_desc& image, F a, F b, F c, F d, i32x4 at) {
  store_texels<layout>(texel_address(image, at[0], at[1]), a, b, c, d,
                       write_consts_at(image.write_consts));
}

/// The colours of a run write.
struct PixelInput {
  static constexpr Layout layout = Layout::pixels;
  const pixel* pixels;
};
struct PlaneInput {
  static constexpr Layout layout = Layout::planes;
  const float *red, *green, *blue;
};

inline pixel one_colour(const PixelInput& in, size_t i) { return in.pixels[i]; }
inline pixel one_colour(const PlaneInput& in, size_t i) {
  return pixel{in.red[i], in.green[i], in.blue[i], 0};
}

/// Eight colours as an eight-wide write takes them.
inline Channels<f32x8> eight_colours(const PixelInput& in, size_t i) {
  const pixel* p = in.pixels + i;
  return {join(p[0], p[4]), join(p[1], p[5]), join(p[2], p[6]), join(p[3], p[7])};
}
inline Channels<f32x8> eight_colours(const PlaneInput& in, size_t i) {
  return {load<f32x8>(in.red + i), load<f32x8>(in.green + i), load<f32x8>(in.blue + i), {}};
}

template <class Input>
inline int32_t write_array(const image_desc& image, ptrdiff_t x, ptrdiff_t y, size_t count,
                           Input in) {
  const WriteConsts consts = write_consts_at(image.write_consts);
  uint8_t* const to = texel_address(image, x, y);
  size_t i = 0;
  for (; count - i >= 8; i += 8) {
    const auto [a, b, c, d] = eight_colours(in, i);
    store_texels<Input::layout>(to + i * texel_size, a, b, c, d, consts);
  }
#pragma nounroll
  for (; i < count; ++i) store(to + i * texel_size, texel_pack(one_colour(in, i), consts));
  return 1;
}

}  // namespace
}  // namespace unorm8_bgr1
