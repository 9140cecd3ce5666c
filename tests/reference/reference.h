// What the library must return, in plain scalar steps that share nothing with its source.
#pragma once

#include <cstdint>

#include "support/fixture.h"

namespace reference {

/// An image read through one sampler at one level.
struct View {
  const Image& image;
  sampler_value sampler;
  Level level;

  address_mode mode() const { return static_cast<address_mode>(sampler & 7); }
  bool is_normalized() const { return (sampler & 8) != 0; }
  bool is_linear() const { return (sampler & 16) != 0; }
  int size(int axis) const {
    return axis == 0 ? image.size.width : axis == 1 ? image.size.height : image.size.depth;
  }
};

enum class Shape { d1, d1_array, d2, d2_array, d3 };

struct Taps {
  int lower, upper;
  float weight;

  bool collapsed() const { return lower == upper; }
  bool any_outside() const { return lower < 0 || upper < 0; }
  bool both_outside() const { return lower < 0 && upper < 0; }
};

/// -2^31 for NaN and beyond the range of int32.
int to_int(float value);

Taps tap_split(float u, Level level);
Taps linear_taps(const View& view, int axis, float c);

/// Negative if outside.
int nearest_index(const View& view, int axis, float c);

/// Red, green, blue, 255; or all 0 if an index is negative.
Floats bytes(const Image& image, int x, int y, int z = 0);
Floats scaled(const Floats& raw);
Floats lerp(const Floats& a, const Floats& b, float weight);

Floats unit_blend(const Image& image, const Taps& x, int y, int z = 0);
Floats byte_blend(const Image& image, const Taps& x, int y, int z = 0);

/// In the unit domain, with neither axis skipped.
Floats bilinear(const Image& image, const Taps& x, const Taps& y, int z = 0);

/// The bytes of the texel that a nearest or an integer-coordinate read selects.
Floats nearest_bytes(const View& view, Shape shape, const Floats& at);
Floats indexed_bytes(const View& view, Shape shape, const Ints& at);

Floats read(const View& view, Shape shape, const Floats& at);

enum class Path { nearest, border_gather, consecutive_columns, pair_stride, plain_gather };

Path path_of(const View& view, const Floats& x, const Floats& y);
Colours read4_2d(const View& view, const Floats& x, const Floats& y);
Colours read4_3d(const View& view, const Floats& x, const Floats& y, const Floats& z);

struct Run {
  std::array<float, 2> origin, step;
  int32_t start;
  int count;
};

Colours read_run(const View& view, Kind kind, Run run);

}  // namespace reference
