// Prints the library that the package names, and what a run read through it gives.
#include <cstdio>

#include "host.h"

using namespace host;

int main() {
  const Tables tables = load_tables(LIBRARY_PATH, best_level());

  uint8_t texels[2][4][4] = {{{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}},
                             {{200, 0, 5}, {255, 255, 255}, {1, 2, 3}, {9, 99, 199}}};
  const image_desc image = describe(texels, {4, 2}, sizeof texels[0]);
  alignas(16) pixel run[8];
  tables.pixels->read_array_2d_ff[18](&image, 0, 8, run, f32x4{0.7f, 0.9f}, f32x4{0.45f, 0.1f});

  std::printf("%s\n", LIBRARY_PATH);
  for (const pixel& colour : run)
    std::printf("%a %a %a %a\n", colour[0], colour[1], colour[2], colour[3]);
}
