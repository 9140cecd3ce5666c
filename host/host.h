// The host's side of the bargain, as the tests, the benchmark and the example all need it.
#pragma once

#include <array>
#include <cstddef>

#include "unorm8_bgr1/tables.h"

namespace host {

using namespace unorm8_bgr1;

enum Level { SSE3, SSE41, AVX10 };

inline constexpr Level levels[] = {SSE3, SSE41, AVX10};

/// Every sampler that is legal with float coordinates and float results; the nearest ones first.
inline constexpr std::array<sampler_value, 16> float_samplers = {0,  1,  2,  8,  9,  10, 11, 12,
                                                                 16, 17, 18, 24, 25, 26, 27, 28};

/// The level as the names of tables and entries spell it.
const char* name_of(Level level);

/// Whether this processor can run the level's entries.
bool supported(Level level);

/// The newest level that this processor can run. Throws std::runtime_error if it lacks SSE3.
Level best_level();

struct Tables {
  const FunctionTable* pixels;
  const FunctionTableTransposed* transposed;
};

/// Loads the library for good. Throws std::runtime_error if it or one of its tables is missing.
Tables load_tables(const char* library, Level level);

/// Width, height, and depth or number of layers.
struct Size {
  int width, height = 1, depth = 1;
};

/// Set every constant that the library may read, and leave the rest of the block alone.
void set_constants(read_const_block& block);
void set_constants(write_const_block& block);

/// Describes the texels, with constant blocks that all descriptors share.
image_desc describe(void* texels, Size size, size_t row_pitch, size_t slice_pitch = 0);

}  // namespace host
