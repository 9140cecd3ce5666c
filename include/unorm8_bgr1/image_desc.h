// What a host builds for the library: a descriptor for each image and two blocks of constants.
// The library only reads them and checks none of them. They stay unchanged during a call.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "unorm8_bgr1/vectors.h"

namespace unorm8_bgr1 {

/// Texel (x, y, z) is the bytes blue, green, red, unused at
/// `texel_data + 4 * x + y * row_pitch + z * slice_pitch`.
///
/// Lanes 0 to 2 of the vectors are width, height, and depth or layer count, each from 1 to 2^24.
/// A 1D image has height 1. Lanes that the image's shape does not use may hold anything.
struct alignas(16) image_desc {
  i32x4 last_index;          ///< Each size minus one.
  f32x4 float_size;          ///< Each size.
  uint64_t row_pitch;        ///< Bytes from row to row; below 2^32.
  uint64_t slice_pitch;      ///< Bytes from slice to slice, or layer to layer; below 2^32.
  void* texel_data;          ///< Any alignment.
  const void* read_consts;   ///< The address of `read_const_block::base`.
  const void* write_consts;  ///< The address of `write_const_block::base`.
};

/// A constant has its value in all four lanes unless its comment says otherwise. The `unused`
/// members and `base` may hold anything. One block can serve every image and level.
struct alignas(16) read_const_block {
  f32x4 channel_scale;  ///< The float nearest to 1/255.
  i32x4 unused0[6];
  i32x4 base;  ///< Where `read_consts` points.
  i32x4 unused1;
  i32x4 byte_mask;   ///< 0xFF.
  f32x4 half_texel;  ///< 0.5.
  i32x4 unused2[2];
  f32x4 alpha_one;           ///< 1.0.
  f32x4 rint_limit;          ///< 2^23.
  u32x4 channel_shuffle[4];  ///< Lane j of mask k is 0xFFFFFF00 + 4 * j + k.
  i32x4 lane_ramp;           ///< 0, 1, 2, 3.
  i32x4 unused3[3];
  f32x4 group_step;  ///< 4.0.
};

/// Laid out like `read_const_block`.
struct alignas(16) write_const_block {
  f32x4 write_scale;  ///< 255.0.
  i32x4 unused0[4];
  f32x4 write_limit;  ///< 1.0.
  i32x4 unused1;
  i32x4 base;  ///< Where `write_consts` points.
  i32x4 unused2[9];
  i32x4 abs_mask;  ///< 0x7FFFFFFF.
};

static_assert(offsetof(image_desc, last_index) == 0x00);
static_assert(offsetof(image_desc, float_size) == 0x10);
static_assert(offsetof(image_desc, row_pitch) == 0x20);
static_assert(offsetof(image_desc, slice_pitch) == 0x28);
static_assert(offsetof(image_desc, texel_data) == 0x30);
static_assert(offsetof(image_desc, read_consts) == (sizeof(void*) == 8 ? 0x38 : 0x34));
static_assert(offsetof(image_desc, write_consts) == (sizeof(void*) == 8 ? 0x40 : 0x38));
static_assert(sizeof(image_desc) == (sizeof(void*) == 8 ? 0x50 : 0x40));

static_assert(offsetof(read_const_block, base) == 0x70);
static_assert(offsetof(read_const_block, channel_scale) == 0x70 - 0x70);
static_assert(offsetof(read_const_block, byte_mask) == 0x70 + 0x20);
static_assert(offsetof(read_const_block, half_texel) == 0x70 + 0x30);
static_assert(offsetof(read_const_block, alpha_one) == 0x70 + 0x60);
static_assert(offsetof(read_const_block, rint_limit) == 0x70 + 0x70);
static_assert(offsetof(read_const_block, channel_shuffle) == 0x70 + 0x80);
static_assert(offsetof(read_const_block, lane_ramp) == 0x70 + 0xC0);
static_assert(offsetof(read_const_block, group_step) == 0x70 + 0x100);
static_assert(sizeof(read_const_block) == 0x70 + 0x110);

static_assert(offsetof(write_const_block, base) == 0x70);
static_assert(offsetof(write_const_block, write_scale) == 0x70 - 0x70);
static_assert(offsetof(write_const_block, write_limit) == 0x70 - 0x20);
static_assert(offsetof(write_const_block, abs_mask) == 0x70 + 0xA0);
static_assert(sizeof(write_const_block) == 0x70 + 0xB0);

}  // namespace unorm8_bgr1
