// Compiled with and without AVX. It calls no inline function that the other copy could share.
#include "work.h"

namespace {

// The copy needs no alignment of `from`, so a batch may start at any float. All sizeof(T) / 4
// floats must lie inside the array.
template <class T>
T load(const float* from) {
  T value;
  __builtin_memcpy(&value, from, sizeof value);
  return value;
}

/// Stores a batch result at pixel `i` of the strip.
template <bool planes, class Result>
void store(float* strip, ptrdiff_t i, const Result& result) {
  // With planes, a result is four equal parts, one for each channel. If it has 64 bytes, part c
  // fills the four floats from c * strip_pixels + i.
  constexpr size_t quarter = sizeof result / 4;
  const auto* bytes = reinterpret_cast<const char*>(&result);
  if (!planes) __builtin_memcpy(strip + 4 * i, bytes, sizeof result);
  for (ptrdiff_t c = 0; planes && c < 4; ++c)
    __builtin_memcpy(strip + c * strip_pixels + i, bytes + c * quarter, quarter);
}

/// Calls `visit(row, i, origin, step)` for each row of the strip, whose first pixel is `i`.
void for_rows(const Job& job, int first_row, auto visit) {
  // Samplers with bit 8 get coordinates as fractions of the image: texel 550 of a width of 1100
  // becomes 0.5. Dividing by ones leaves the others in texels.
  const f32x4 unit = (job.sampler & 8) != 0 ? job.image->float_size : f32x4{1, 1, 1, 1};
  const auto [corner, along, down] = job.geometry;
  // The buffer index restarts with each strip while the geometry goes on down the picture: with
  // first_row 32, j = 1 is sampled as row 33 and stored from pixel 512.
  for (int j = 0; j < strip_rows; ++j)
    visit(first_row + j, ptrdiff_t{j} * picture_size, (corner + down * float(first_row + j)) / unit,
          along / unit);
}

// The origin stays that of the row, and `start` tells the read how far along it is. run_length
// must be positive and divide picture_size, or the last run would pass the end of its row; 16
// gives 32 calls a row.
void runs(const Job& job, int first_row) {
  const int length = job.run_length;
  for_rows(job, first_row, [&](int, ptrdiff_t i, f32x4 origin, f32x4 step) {
    if (job.planes) {
      const auto read = job.plane_table->read_array_2d_ff.slots[job.sampler].entry;
      for (int start = 0; start < picture_size; start += length) {
        float* red = job.strip + i + start;
        read(job.image, start, length, red, red + strip_pixels, red + 2 * strip_pixels,
             red + 3 * strip_pixels, origin, step);
      }
    } else {
      const auto read = job.pixel_table->read_array_2d_ff.slots[job.sampler].entry;
      for (int start = 0; start < picture_size; start += length)
        read(job.image, start, length, reinterpret_cast<pixel*>(job.strip) + i + start, origin,
             step);
    }
  });
}

/// Calls `kernel(table, store)` with the table and the store of the job's layout.
void with_layout(const Job& job, auto kernel) {
  float* const strip = job.strip;
  if (job.planes)
    kernel(*job.plane_table,
           [=](ptrdiff_t i, const auto& result) { store<true>(strip, i, result); });
  else
    kernel(*job.pixel_table,
           [=](ptrdiff_t i, const auto& result) { store<false>(strip, i, result); });
}

void runs_by_four(const Job& job, int first_row) {
  with_layout(job, [&](const auto& table, auto put) {
    const auto read = table.read4_2d_ff.slots[job.sampler].entry;
    for_rows(job, first_row, [&](int, ptrdiff_t i, f32x4 origin, f32x4 step) {
      // Holds four pixel numbers: at k = 4 they are 4 to 7, so an origin of 11 and a step of 2
      // give x = 19, 21, 23 and 25.
      f32x4 index = {0, 1, 2, 3};
      for (int k = 0; k < picture_size; k += 4, index += 4)
        put(i + k, read(job.image, origin[0] + step[0] * index, origin[1] + step[1] * index));
    });
  });
}

/// Calls `visit(i, x, y)` with the map's coordinates, a `Lanes` at a time.
template <class Lanes>
void for_map(const Job& job, int first_row, auto visit) {
  // The map covers the whole picture and the buffer one strip, so the map pointers are moved on
  // and `i` can index both.
  const float* x = job.map_x + ptrdiff_t{first_row} * picture_size;
  const float* y = job.map_y + ptrdiff_t{first_row} * picture_size;
  for (ptrdiff_t i = 0; i < strip_pixels; i += sizeof(Lanes) / 4)
    visit(i, load<Lanes>(x + i), load<Lanes>(y + i));
}

// The 3D reads take their z from the map too.
constexpr float z_per_x = 1.0f / 256;

// Writes whole pixels whatever job.planes says, since a single read returns one pixel. The 2D
// entry is handed a z as well.
template <read_block<f32x4, f32x4> FunctionTableTransposed::*field>
void map_by_one(const Job& job, int first_row) {
  const auto read = (job.plane_table->*field).slots[job.sampler].entry;
  auto* const out = reinterpret_cast<pixel*>(job.strip);
  for_map<float>(job, first_row, [&](ptrdiff_t i, float x, float y) {
    out[i] = read(job.image, f32x4{x, y, 0.6f + x * z_per_x});
  });
}

void map_by_four(const Job& job, int first_row) {
  with_layout(job, [&](const auto& table, auto put) {
    const auto read = table.read4_2d_ff.slots[job.sampler].entry;
    for_map<f32x4>(job, first_row,
                   [&](ptrdiff_t i, f32x4 x, f32x4 y) { put(i, read(job.image, x, y)); });
  });
}

// `store` takes the size of a part from the result's type, so the same `put` serves eight lanes as
// well as four.
void map_by_eight(const Job& job, int first_row) {
  with_layout(job, [&](const auto& table, auto put) {
    const auto read = table.read8_2d_ff.slots[job.sampler].entry;
    for_map<f32x8>(job, first_row,
                   [&](ptrdiff_t i, f32x8 x, f32x8 y) { put(i, read(job.image, x, y)); });
  });
}

void map_3d_by_four(const Job& job, int first_row) {
  with_layout(job, [&](const auto& table, auto put) {
    const auto read = table.read4_3d_ff.slots[job.sampler].entry;
    for_map<f32x4>(job, first_row, [&](ptrdiff_t i, f32x4 x, f32x4 y) {
      put(i, read(job.image, x, y, 0.6f + x * z_per_x));
    });
  });
}

// Here the strip is the input and the image the output. `row` counts through the picture but `i`
// restarts, so each strip of the image gets the same colours.
void write_runs(const Job& job, int first_row) {
  for_rows(job, first_row, [&](int row, ptrdiff_t i, f32x4, f32x4) {
    const float* red = job.strip + i;
    if (job.planes)
      job.plane_table->write_array_2d_fi(job.image, 0, row, picture_size, red, red + strip_pixels,
                                         red + 2 * strip_pixels, nullptr);
    else
      job.pixel_table->write_array_2d_fi(job.image, 0, row, picture_size,
                                         reinterpret_cast<const pixel*>(job.strip) + i);
  });
}

}  // namespace

// The order must follow the fields of Kernels: they share one type, so a swapped pair would still
// compile.
const Kernels KERNELS = {
    runs,           runs_by_four, map_by_one<&FunctionTableTransposed::read_2d_ff>,
    map_by_four,    map_by_eight, map_by_one<&FunctionTableTransposed::read_3d_ff>,
    map_3d_by_four, write_runs};
