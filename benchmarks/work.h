// The work that is timed: a picture of 512 x 512 float pixels, made in strips into one buffer.
#pragma once

#include "unorm8_bgr1/tables.h"

using namespace unorm8_bgr1;

constexpr int source_size = 1100, picture_size = 512, strip_rows = 32;
constexpr int strip_pixels = picture_size * strip_rows;

/// Pixel (i, j) is sampled at `corner + i * along + j * down`, in texels.
struct Geometry {
  f32x4 corner, along, down;
};

/// What a kernel needs to make or to store one strip.
struct Job {
  const FunctionTable* pixel_table;
  const FunctionTableTransposed* plane_table;
  bool planes;  ///< Whether `strip` is four planes of `strip_pixels` floats, or whole pixels.
  float* strip;
  const image_desc* image;
  sampler_value sampler;
  Geometry geometry;
  int run_length;              ///< Pixels in each call of a run read.
  const float *map_x, *map_y;  ///< A coordinate for each pixel of the picture.
};

using Kernel = void(const Job& job, int first_row);

/// Loops around the entries, as a compute runtime would compile them.
struct Kernels {
  Kernel* runs;
  Kernel* runs_by_four;  ///< The same coordinates, through the four-wide read.
  Kernel* map_by_one;
  Kernel* map_by_four;
  Kernel* map_by_eight;
  Kernel* map_3d_by_one;
  Kernel* map_3d_by_four;
  Kernel* write_runs;
};

extern const Kernels sse_kernels, avx_kernels;
