// The type and the contract of every kind of entry.
//
// Vectors wider than 16 bytes travel differently with and without AVX: code that calls an entry of
// the AVX10 tables that takes or returns one must be compiled with AVX, and code that calls such an
// entry of the SSE tables without it. The compiler cannot tell, since the type is the same.
//
// A four-wide read returns 64 bytes, which the tables give back in four or two vector registers.
// Only Clang returns such a vector there, and only without AVX-512, so under any other compiler a
// call of a four-wide read does not compile. Every other entry suits any compiler.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "unorm8_bgr1/image_desc.h"
#include "unorm8_bgr1/vectors.h"

namespace unorm8_bgr1 {

/// Reads one texel. The lanes of `at` are x, y, and z or the layer; lanes that the shape does not
/// use may hold anything. A layer is rounded and clamped into the array under every sampler.
///
/// Float coordinates may have any value: no read with them loads outside the image. Integer
/// coordinates under `clamp_none` are not checked and must lie inside the image.
///
/// Int and uint results are the texel's bytes and an alpha of 255.
template <class Colour, class Coordinate>
using read_entry = Colour(const image_desc* image, Coordinate at);

#if defined(__clang__) && !defined(__AVX512F__)
using read4_result = f32x16;
#else
/// Has no definition, so that a call is an error and the tables keep their layout. This compiler
/// would look for the result in memory, or with AVX-512 in one register.
struct four_wide_reads_need_clang_without_avx512;
using read4_result = four_wide_reads_need_clang_without_avx512;
#endif

/// Read four points, one in each lane. Coordinates may have any value.
using read4_2d_entry = read4_result(const image_desc* image, f32x4 x, f32x4 y);
using read4_3d_entry = read4_result(const image_desc* image, f32x4 x, f32x4 y, f32x4 z);

/// Reads a run: pixel k is sampled at `origin + step * (start + k)`, with x in lane 0 and y in
/// lane 1. These may have any value. It writes whole groups of four pixels, so the output needs
/// room for `count` rounded up to a multiple of 4, and 16-byte alignment. Returns 0.
using read_array_entry = int32_t(const image_desc* image, int32_t start, size_t count, pixel* out,
                                 f32x4 origin, f32x4 step);
using read_array_transposed_entry = int32_t(const image_desc* image, int32_t start, size_t count,
                                            channel_plane red, channel_plane green,
                                            channel_plane blue, channel_plane alpha, f32x4 origin,
                                            f32x4 step);

/// Writes one texel. No write checks its coordinates: every texel it stores must lie inside the
/// image. Colours may have any value and are clamped; NaN stores 0, and so does a uint of 2^31 or
/// more. Alpha is ignored, and the fourth byte becomes 0xFF.
template <class Colour>
using write_entry = void(const image_desc* image, Colour colour, i32x4 at);

/// Writes exactly `count` texels of row `y`, from column `x` on. The colours are 16-byte aligned
/// and need no room past `count`; `alpha` is never read. Returns 1.
using write_array_entry = int32_t(const image_desc* image, ptrdiff_t x, ptrdiff_t y, size_t count,
                                  const pixel* colours);
using write_array_transposed_entry = int32_t(const image_desc* image, ptrdiff_t x, ptrdiff_t y,
                                             size_t count, const float* red, const float* green,
                                             const float* blue, const float* alpha);

/// The eight-wide run write reads no argument, stores nothing and returns 1.
using write8_array_entry = int32_t();

/// Stores at `texel` the four bytes that a write of the four floats at `colour` would store.
/// Neither needs alignment. `write_consts` is the pointer that a descriptor holds.
using convert_pixel_entry = void(const void* colour, void* texel, const void* write_consts);

#ifdef __x86_64__

/// Reads eight points, each half as a four-wide read does. The result is 16-byte aligned.
using read8_entry = f32x32(const image_desc* image, f32x8 x, f32x8 y);

/// Writes four texels of a row, from (`at[0]`, `at[1]`) on. `a` to `d` are four pixels or, in a
/// transposed table, the red, green, blue and alpha channel vectors.
using write4_entry = void(const image_desc* image, f32x4 a, f32x4 b, f32x4 c, f32x4 d, i32x4 at);

/// Writes eight texels of a row. The low halves of `a` to `d` are the first four as `write4_entry`
/// takes them, and the high halves are the last four.
using write8_entry = void(const image_desc* image, f32x8 a, f32x8 b, f32x8 c, f32x8 d, i32x4 at);

#else

/// The 32-bit forms of these three take up to four vectors in registers, where a C++ call passes
/// three. They are plain code pointers, for a caller that sets the registers itself: see
/// docs/hosts.md.
using read8_entry = void();
using write4_entry = void();
using write8_entry = void();

#endif

}  // namespace unorm8_bgr1
