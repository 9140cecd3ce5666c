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
    return bit_cast<i32x4>(interleave_0213(saturate_to_bytes(c, a, b, splat<i32x4>(255))));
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
  const pixel* pixels;
};
struct PlaneInput {
  const float *red, *green, *blue;
};

inline pixel one_colour(const PixelInput& in, size_t i) { return in.pixels[i]; }
inline pixel one_colour(const PlaneInput& in, size_t i) {
  return pixel{in.red[i], in.green[i], in.blue[i], 0};
}

/// Stores the colours from `i` to `i + 7`.
inline void store_eight(uint8_t* to, const PixelInput& in, size_t i, const WriteConsts& consts) {
  for (size_t k = 0; k < 8; k += 4) {
    const i32x8 ab = quantize(load<f32x8>(in.pixels + i + k), consts);
    const i32x8 cd = quantize(load<f32x8>(in.pixels + i + k + 2), consts);
    store(to + k * texel_size,
          texel_pack_int<Layout::pixels>(low_half(ab), high_half(ab), low_half(cd), high_half(cd)));
  }
}
inline void store_eight(uint8_t* to, const PlaneInput& in, size_t i, const WriteConsts& consts) {
  store_texels<Layout::planes>(to, load<f32x8>(in.red + i), load<f32x8>(in.green + i),
                               load<f32x8>(in.blue + i), f32x8{}, consts);
}

inline int32_t write_array(const image_desc& image, ptrdiff_t x, ptrdiff_t y, size_t count,
                           auto in) {
  const WriteConsts consts = write_consts_at(image.write_consts);
  uint8_t* const to = texel_address(image, x, y);
  size_t i = 0;
  for (; count - i >= 8; i += 8) store_eight(to + i * texel_size, in, i, consts);
#pragma nounroll
  for (; i < count; ++i) store(to + i * texel_size, texel_pack(one_colour(in, i), consts));
  return 1;
}

}  // namespace
}  // namespace unorm8_bgr1
