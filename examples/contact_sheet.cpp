// A small host: samples a picture in every address mode with both filters, and saves the results
// side by side.
//
//   contact_sheet SHEET.png [PICTURE [LIBRARY]]
//
// Without a PICTURE, or with "", it makes one up.
#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host.h"

using namespace host;

namespace {

struct Texel {
  uint8_t blue, green, red, unused;
};

struct Picture {
  Size size;
  std::vector<Texel> texels;
};

image_desc describe(Picture& picture) {
  return host::describe(picture.texels.data(), picture.size, picture.size.width * sizeof(Texel));
}

/// Image files have red first, and the library has blue first.
void swap_red_and_blue(Picture& picture) {
  for (Texel& texel : picture.texels) std::swap(texel.red, texel.blue);
}

/// A white F, which shows any mirroring, on a ramp of colours.
Picture made_up_picture() {
  const char* const rows[] = {"......", ".####.", ".#....", ".###..", ".#....", "......"};
  Picture picture = {{6, 6}, {}};
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      const Texel ramp = {uint8_t(230 - 40 * x), uint8_t(30 + 32 * y), uint8_t(20 + 45 * x), 0};
      picture.texels.push_back(rows[y][x] == '#' ? Texel{255, 255, 255, 0} : ramp);
    }
  }
  return picture;
}

Picture load_picture(const std::string& path) {
  // Opened here, since the image loader would only say that it could not.
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (file == nullptr)
    throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
  Picture picture = {};
  auto* texels = reinterpret_cast<Texel*>(
      stbi_load_from_file(file.get(), &picture.size.width, &picture.size.height, nullptr, 4));
  if (texels == nullptr)
    throw std::runtime_error("cannot read " + path + ": " + stbi_failure_reason());
  picture.texels.assign(texels, texels + size_t(picture.size.width) * picture.size.height);
  stbi_image_free(texels);
  swap_red_and_blue(picture);
  return picture;
}

void save_picture(Picture picture, const std::string& path) {
  swap_red_and_blue(picture);
  if (stbi_write_png(path.c_str(), picture.size.width, picture.size.height, 4,
                     picture.texels.data(), 0) == 0)
    throw std::runtime_error("cannot write " + path);
}

// A cell shows the coordinates from -1 to 2 on both axes, so the picture is its middle ninth.
constexpr int cell = 180, gap = 8;

void draw_cell(const FunctionTable& table, const image_desc& source, sampler_value sampler,
               const image_desc& sheet, int left, int top) {
  constexpr float step = 3.0f / cell, first = -1 + step / 2;
  static_assert(cell % 4 == 0, "a run read writes whole groups of four");
  pixel row[cell];
  for (int y = 0; y < cell; ++y) {
    const f32x4 origin = {first, first + step * float(y)};
    table.read_array_2d_ff[sampler](&source, 0, cell, row, origin, f32x4{step, 0});
    table.write_array_2d_fi(&sheet, left, top + y, cell, row);
  }
}

/// A column for each address mode, and a row for each filter.
Picture contact_sheet(const FunctionTable& table, Picture& picture) {
  const Size size = {gap + 5 * (cell + gap), gap + 2 * (cell + gap)};
  Picture sheet = {size, std::vector(size_t(size.width) * size.height, Texel{255, 255, 255, 255})};
  const image_desc source = describe(picture), target = describe(sheet);
  for (const filter_mode filter : {nearest, linear}) {
    for (const address_mode address :
         {clamp_none, clamp, clamp_edge, clamp_repeat, clamp_mirrored_repeat}) {
      draw_cell(table, source, make_sampler(normalized, filter, address), target,
                gap + address * (cell + gap), gap + filter * (cell + gap));
    }
  }
  return sheet;
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc < 2 || argc > 4) throw std::runtime_error("expected SHEET.png [PICTURE [LIBRARY]]");
  const std::string sheet = argv[1], source = argc > 2 ? argv[2] : "";
  const Level level = best_level();
  const Tables tables = load_tables(argc > 3 ? argv[3] : LIBRARY_PATH, level);
  Picture picture = source.empty() ? made_up_picture() : load_picture(source);
  save_picture(contact_sheet(*tables.pixels, picture), sheet);
  std::printf("Wrote %s with the %s tables.\n", sheet.c_str(), name_of(level));
} catch (const std::exception& error) {
  std::fprintf(stderr, "contact_sheet: %s\n", error.what());
  return 1;
}
