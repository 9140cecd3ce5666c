// The table whose colours are channel vectors and planes, which also has every single-texel read
// and write, and its entries. Compiled once for each level.
#define KIND_SUFFIX "_transposed"
// Defined ahead of the includes, because a header sees only the macros defined above it. With
// planes, the first three vectors of a batch write are red, green and blue; the fourth is ignored,
// and the fourth byte of each texel becomes 255.
#define LAYOUT Layout::planes

#include "batch_entries.h"
#include "frame/entry_names.h"
#include "frame/write.h"
#include "rowrun/read.h"
#include "single/read.h"
#include "unorm8_bgr1/tables.h"

namespace unorm8_bgr1 {
namespace {

// `sampler` is no parameter here: the body leaves that name for FAMILY to supply. Colour serves
// twice, as the entry's return type and as a template argument of `read_texel`. The parentheses
// around the call are needed, since the preprocessor would otherwise split the body at the commas
// between the template arguments.
#define READ_FAMILY(family, kind, shape, Colour, Coordinate)             \
  FAMILY(family, kind, Colour, (const image_desc* image, Coordinate at), \
         return (read_texel<shape, sampler, Colour>(*image, at)))

// The first letter of a suffix gives the colour and the second the coordinate: read_2d_uf returns
// u32x4 and takes f32x4. Integer coordinates put a family in int_coord_block whatever its colour;
// int_result_block is for integer colours read at float coordinates.
#define READ_FAMILIES(shape)                                                    \
  READ_FAMILY(read_##shape##_ff, float_block, shape_##shape, f32x4, f32x4)      \
  READ_FAMILY(read_##shape##_if, int_result_block, shape_##shape, i32x4, f32x4) \
  READ_FAMILY(read_##shape##_uf, int_result_block, shape_##shape, u32x4, f32x4) \
  READ_FAMILY(read_##shape##_fi, int_coord_block, shape_##shape, f32x4, i32x4)  \
  READ_FAMILY(read_##shape##_ii, int_coord_block, shape_##shape, i32x4, i32x4)  \
  READ_FAMILY(read_##shape##_ui, int_coord_block, shape_##shape, u32x4, i32x4)

// 2d is no identifier, but it is a single preprocessing token, as is 2d_arr, so it can be pasted
// into read_2d_ff and shape_2d.
READ_FAMILIES(2d)
READ_FAMILIES(3d)
READ_FAMILIES(2d_arr)

#define READ_1D(shape, coords)                                                                 \
  ENTRY(read_##shape##_ff_##coords##_linear_clamp, pixel, (const image_desc* image, f32x4 at), \
        return (read_texel<shape_##shape, Sampler{coords, linear, clamp}>(*image, at)))

READ_1D(1d, unnormalized)
READ_1D(1d, normalized)
READ_1D(1d_arr, unnormalized)
READ_1D(1d_arr, normalized)

using ReadFloat = read_entry<pixel, f32x4>;

/// 1D images go through the 2D reads, except those that would blend their one row with the border.
consteval block<ReadFloat> block_1d(block<ReadFloat> reads_2d, ReadFloat* unnormalized_read,
                                    ReadFloat* normalized_read) {
  // The block came in by value, so replacing its slots leaves the block of the 2D reads as it was.
  reads_2d.slots[make_sampler(unnormalized, linear, clamp)] = {unnormalized_read};
  reads_2d.slots[make_sampler(normalized, linear, clamp)] = {normalized_read};
  return reads_2d;
}

// Both entries have the same pointer type, so swapping them would still compile, and would put
// each coordinate mode's read in the other's slot.
constexpr auto read_1d_ff =
    block_1d(read_2d_ff, read_1d_ff_unnormalized_linear_clamp, read_1d_ff_normalized_linear_clamp);
constexpr auto read_1d_arr_ff = block_1d(read_2d_arr_ff, read_1d_arr_ff_unnormalized_linear_clamp,
                                         read_1d_arr_ff_normalized_linear_clamp);

// Has to follow READ_FAMILIES(2d), which defines the clamp-to-edge entry passed here.
FAMILY(read_array_2d_ff, float_block, int32_t,
       (const image_desc* image, int32_t start, size_t count, channel_plane red,
        channel_plane green, channel_plane blue, channel_plane alpha, f32x4 origin, f32x4 step),
       return row_run<sampler>(*image, start, count, PlaneOutput{red, green, blue, alpha}, origin,
                               step, read_2d_ff_unnormalized_linear_clamp_edge))

#define WRITE_TEXEL(family, dimensions, Colour)                                        \
  ENTRY(family##_clamp_none, void, (const image_desc* image, Colour colour, i32x4 at), \
        write_texel<dimensions>(*image, colour, at))

WRITE_TEXEL(write_2d_fi, 2, f32x4)
WRITE_TEXEL(write_2d_ii, 2, i32x4)
WRITE_TEXEL(write_2d_ui, 2, u32x4)
WRITE_TEXEL(write_3d_fi, 3, f32x4)
WRITE_TEXEL(write_3d_ii, 3, i32x4)
WRITE_TEXEL(write_3d_ui, 3, u32x4)
ENTRY(write_array_2d_fi_clamp_none, int32_t,
      (const image_desc* image, ptrdiff_t x, ptrdiff_t y, size_t count, const float* red,
       const float* green, const float* blue, const float*),
      return write_array(*image, x, y, count, PlaneInput{red, green, blue}))
ENTRY(convert_pixel, void, (const void* colour, void* texel, const void* write_consts),
      store(texel, texel_pack(load<pixel>(colour), write_consts_at(write_consts))))

}  // namespace

// Standing directly before the declaration, extern "C" also gives this const object external
// linkage, and the pasted level keeps the names of the separately compiled tables apart. The
// designators must keep the order of the struct's fields, or the initializer does not compile.
extern "C" constinit const FunctionTableTransposed PASTE(__FunctionTableTransposed_, LEVEL) = {
    .read_1d_ff = read_1d_ff,
    .read_2d_fi = read_2d_fi,
    .read_2d_ff = read_2d_ff,
    .read4_2d_ff = read4_2d_ff,
    .read_3d_fi = read_3d_fi,
    .read_3d_ff = read_3d_ff,
    .read4_3d_ff = read4_3d_ff,
    .read_1d_arr_ff = read_1d_arr_ff,
    .read_2d_arr_fi = read_2d_arr_fi,
    .read_2d_arr_ff = read_2d_arr_ff,
    .write_2d_fi = write_2d_fi_clamp_none,
    .write4_2d_fi = write4_2d_fi_clamp_none,
    .write_3d_fi = write_3d_fi_clamp_none,
    .read_array_2d_ff = read_array_2d_ff,
    .write_array_2d_fi = write_array_2d_fi_clamp_none,
    .read_2d_ii = read_2d_ii,
    .read_2d_if = read_2d_if,
    .read_3d_ii = read_3d_ii,
    .read_3d_if = read_3d_if,
    .read_2d_arr_ii = read_2d_arr_ii,
    .read_2d_arr_if = read_2d_arr_if,
    .write_2d_ii = write_2d_ii_clamp_none,
    .write_3d_ii = write_3d_ii_clamp_none,
    .read_2d_ui = read_2d_ui,
    .read_2d_uf = read_2d_uf,
    .read_3d_ui = read_3d_ui,
    .read_3d_uf = read_3d_uf,
    .read_2d_arr_ui = read_2d_arr_ui,
    .read_2d_arr_uf = read_2d_arr_uf,
    .write_2d_ui = write_2d_ui_clamp_none,
    .write_3d_ui = write_3d_ui_clamp_none,
    .convert_pixel = convert_pixel,
    .read8_2d_ff = read8_2d_ff,
    .write8_2d_fi = write8_2d_fi_clamp_none,
    .write8_array_2d_fi = write8_array_2d_fi_clamp_none,
};

}  // namespace unorm8_bgr1
