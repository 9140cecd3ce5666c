// The six exported tables. This is the one header a host needs to include.
#pragma once

#include <stddef.h>

#include "unorm8_bgr1/entries.h"
#include "unorm8_bgr1/image_desc.h"
#include "unorm8_bgr1/sampler_value.h"

namespace unorm8_bgr1 {

/// One code pointer, callable as an `Entry`. The slot of a forbidden sampler holds a handler that
/// is named after the broken rule and stops the thread with an invalid-instruction trap.
template <class Entry>
union slot {
  Entry* entry;
  void (*handler)();

  operator Entry*() const { return entry; }
};

/// Indexed by a `sampler_value`. Repeat modes need normalized coordinates; integer coordinates
/// must be unnormalized; and they, like int and uint results, need the nearest filter.
template <class Entry>
struct block {
  slot<Entry> slots[256];

  const slot<Entry>& operator[](sampler_value sampler) const { return slots[sampler]; }
};

template <class Colour, class Coordinate>
using read_block = block<read_entry<Colour, Coordinate>>;

// The last two letters of a field's name are the types of the colour and of the coordinates:
// float, int or uint. Each entry type in entries.h has the full contract.

/// Batch reads and writes whose colours are whole pixels.
struct FunctionTable {
  block<read4_2d_entry> read4_2d_ff;         ///< Four pixels.
  block<read4_3d_entry> read4_3d_ff;         ///< Four pixels.
  write4_entry* write4_2d_fi;                ///< Unchecked: x to x + 3.
  block<read_array_entry> read_array_2d_ff;  ///< Aligned output; whole groups of four.
  write_array_entry* write_array_2d_fi;      ///< Unchecked: x to x + count - 1.
  block<read8_entry> read8_2d_ff;            ///< Eight pixels.
  write8_entry* write8_2d_fi;                ///< Unchecked: x to x + 7.
};

/// Batch reads and writes whose colours are channel vectors or planes, and everything that reads
/// or writes one texel. The comment on a single-texel read names the lanes of its coordinate.
struct FunctionTableTransposed {
  read_block<f32x4, f32x4> read_1d_ff;      ///< x, 0.5.
  read_block<f32x4, i32x4> read_2d_fi;      ///< x, y; unchecked under `clamp_none`.
  read_block<f32x4, f32x4> read_2d_ff;      ///< x, y.
  block<read4_2d_entry> read4_2d_ff;        ///< Four channel vectors.
  read_block<f32x4, i32x4> read_3d_fi;      ///< x, y, z; unchecked under `clamp_none`.
  read_block<f32x4, f32x4> read_3d_ff;      ///< x, y, z.
  block<read4_3d_entry> read4_3d_ff;        ///< Four channel vectors.
  read_block<f32x4, f32x4> read_1d_arr_ff;  ///< x, 0.5, layer.
  read_block<f32x4, i32x4> read_2d_arr_fi;  ///< x, y, layer; unchecked under `clamp_none`.
  read_block<f32x4, f32x4> read_2d_arr_ff;  ///< x, y, layer.
  write_entry<f32x4>* write_2d_fi;          ///< Unchecked: x, y.
  write4_entry* write4_2d_fi;               ///< Unchecked: x to x + 3.
  write_entry<f32x4>* write_3d_fi;          ///< Unchecked: x, y, z.
  block<read_array_transposed_entry> read_array_2d_ff;  ///< Aligned planes; whole groups.
  write_array_transposed_entry* write_array_2d_fi;      ///< Unchecked: x to x + count - 1.
  read_block<i32x4, i32x4> read_2d_ii;                  ///< x, y; unchecked under `clamp_none`.
  read_block<i32x4, f32x4> read_2d_if;                  ///< x, y; nearest only.
  read_block<i32x4, i32x4> read_3d_ii;                  ///< x, y, z; unchecked under `clamp_none`.
  read_block<i32x4, f32x4> read_3d_if;                  ///< x, y, z; nearest only.
  read_block<i32x4, i32x4> read_2d_arr_ii;  ///< x, y, layer; unchecked under `clamp_none`.
  read_block<i32x4, f32x4> read_2d_arr_if;  ///< x, y, layer; nearest only.
  write_entry<i32x4>* write_2d_ii;          ///< Unchecked: x, y.
  write_entry<i32x4>* write_3d_ii;          ///< Unchecked: x, y, z.
  read_block<u32x4, i32x4> read_2d_ui;      ///< x, y; unchecked under `clamp_none`.
  read_block<u32x4, f32x4> read_2d_uf;      ///< x, y; nearest only.
  read_block<u32x4, i32x4> read_3d_ui;      ///< x, y, z; unchecked under `clamp_none`.
  read_block<u32x4, f32x4> read_3d_uf;      ///< x, y, z; nearest only.
  read_block<u32x4, i32x4> read_2d_arr_ui;  ///< x, y, layer; unchecked under `clamp_none`.
  read_block<u32x4, f32x4> read_2d_arr_uf;  ///< x, y, layer; nearest only.
  write_entry<u32x4>* write_2d_ui;          ///< Unchecked: x, y.
  write_entry<u32x4>* write_3d_ui;          ///< Unchecked: x, y, z.
  convert_pixel_entry* convert_pixel;       ///< Touches no image.
  block<read8_entry> read8_2d_ff;           ///< Four channels of eight lanes.
  write8_entry* write8_2d_fi;               ///< Unchecked: x to x + 7.
  write8_array_entry* write8_array_2d_fi;   ///< Stores nothing.
};

// Take the pair of a level that the processor has. AVX10 is first-generation AVX.
#pragma GCC visibility push(default)
extern "C" const FunctionTable __FunctionTable_SSE3;
extern "C" const FunctionTable __FunctionTable_SSE41;
extern "C" const FunctionTable __FunctionTable_AVX10;
extern "C" const FunctionTableTransposed __FunctionTableTransposed_SSE3;
extern "C" const FunctionTableTransposed __FunctionTableTransposed_SSE41;
extern "C" const FunctionTableTransposed __FunctionTableTransposed_AVX10;
#pragma GCC visibility pop

static_assert(sizeof(FunctionTable) == 1027 * sizeof(void*));
static_assert(offsetof(FunctionTable, read4_2d_ff) == 0 * sizeof(void*));
static_assert(offsetof(FunctionTable, read4_3d_ff) == 256 * sizeof(void*));
static_assert(offsetof(FunctionTable, write4_2d_fi) == 512 * sizeof(void*));
static_assert(offsetof(FunctionTable, read_array_2d_ff) == 513 * sizeof(void*));
static_assert(offsetof(FunctionTable, write_array_2d_fi) == 769 * sizeof(void*));
static_assert(offsetof(FunctionTable, read8_2d_ff) == 770 * sizeof(void*));
static_assert(offsetof(FunctionTable, write8_2d_fi) == 1026 * sizeof(void*));

static_assert(sizeof(FunctionTableTransposed) == 6155 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read_1d_ff) == 0 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read_2d_fi) == 256 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read_2d_ff) == 512 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read4_2d_ff) == 768 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read_3d_fi) == 1024 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read_3d_ff) == 1280 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read4_3d_ff) == 1536 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read_1d_arr_ff) == 1792 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read_2d_arr_fi) == 2048 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read_2d_arr_ff) == 2304 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, write_2d_fi) == 2560 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, write4_2d_fi) == 2561 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, write_3d_fi) == 2562 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read_array_2d_ff) == 2563 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, write_array_2d_fi) == 2819 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read_2d_ii) == 2820 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read_2d_if) == 3076 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read_3d_ii) == 3332 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read_3d_if) == 3588 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read_2d_arr_ii) == 3844 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read_2d_arr_if) == 4100 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, write_2d_ii) == 4356 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, write_3d_ii) == 4357 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read_2d_ui) == 4358 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read_2d_uf) == 4614 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read_3d_ui) == 4870 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read_3d_uf) == 5126 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read_2d_arr_ui) == 5382 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read_2d_arr_uf) == 5638 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, write_2d_ui) == 5894 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, write_3d_ui) == 5895 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, convert_pixel) == 5896 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, read8_2d_ff) == 5897 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, write8_2d_fi) == 6153 * sizeof(void*));
static_assert(offsetof(FunctionTableTransposed, write8_array_2d_fi) == 6154 * sizeof(void*));

}  // namespace unorm8_bgr1
