// The entries that have the same signature in both kinds of table. The file that includes this
// defines LAYOUT.
#pragma once

#include "frame/conventions.h"
#include "frame/entry_names.h"
#include "frame/write.h"
#include "quad2d/read.h"
#include "quad3d/read.h"

namespace unorm8_bgr1 {
namespace {

FAMILY(read4_2d_ff, float_block, f32x16, (const image_desc* image, f32x4 x, f32x4 y),
       return pack_result<LAYOUT>(read4_2d<sampler>(*image, x, y)))
FAMILY(read4_3d_ff, float_block, f32x16, (const image_desc* image, f32x4 x, f32x4 y, f32x4 z),
       return pack_result<LAYOUT>(read4_3d<sampler>(*image, x, y, z)))
READ8_FAMILY(read8_2d_ff, (read8_2d<sampler, LAYOUT>))

WRITE4_ENTRY(write4_2d_fi_clamp_none, write_batch<LAYOUT>)
WRITE8_ENTRY(write8_2d_fi_clamp_none, write_batch<LAYOUT>)

// Only the transposed table has a slot for this one.
ENTRY(write8_array_2d_fi_clamp_none, int32_t, (), return 1)

}  // namespace
}  // namespace unorm8_bgr1
