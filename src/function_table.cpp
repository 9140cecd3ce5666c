// The table whose colours are whole pixels, and its entries. Compiled once for each level.
#define KIND_SUFFIX ""
#define LAYOUT Layout::pixels

#include "batch_entries.h"
#include "frame/entry_names.h"
#include "frame/write.h"
#include "rowrun/read.h"
#include "single/read.h"
#include "unorm8_bgr1/tables.h"

namespace unorm8_bgr1 {
namespace {

// This entry stands in no slot. The clamp-to-edge run read calls it.
ENTRY(read_2d_ff_unnormalized_linear_clamp_edge, pixel, (const image_desc* image, f32x4 at),
      return (read_texel<shape_2d, fast_sampler<clamp_edge>>(*image, at)))

FAMILY(read_array_2d_ff, float_block, int32_t,
       (const image_desc* image, int32_t start, size_t count, pixel* out, f32x4 origin, f32x4 step),
       return row_run<sampler>(*image, start, count, PixelOutput{out}, origin, step,
                               read_2d_ff_unnormalized_linear_clamp_edge))

ENTRY(write_array_2d_fi_clamp_none, int32_t,
      (const image_desc* image, ptrdiff_t x, ptrdiff_t y, size_t count, const pixel* colours),
      return write_array(*image, x, y, count, PixelInput{colours}))

}  // namespace

extern "C" constinit const FunctionTable PASTE(__FunctionTable_, LEVEL) = {
    .read4_2d_ff = read4_2d_ff,
    .read4_3d_ff = read4_3d_ff,
    .write4_2d_fi = write4_2d_fi_clamp_none,
    .read_array_2d_ff = read_array_2d_ff,
    .write_array_2d_fi = write_array_2d_fi_clamp_none,
    .read8_2d_ff = read8_2d_ff,
    .write8_2d_fi = write8_2d_fi_clamp_none,
};

}  // namespace unorm8_bgr1
