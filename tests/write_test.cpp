/*
 * Checks how colours become stored bytes and where the write entries put them. Expected texels
 * come from `stored`, while the same colours go to the entry in the layout of its table;
 * `expect_write` then compares the whole image with a copy taken before the call. The four-wide,
 * eight-wide and run tests share `check_row_writes` and supply only the passing of arguments.
 */
#include <algorithm>
#include <cstring>

#include "support/fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// NaN fails the comparison and becomes 0. The limit at 1 must precede the cast, which is undefined
// for values that do not fit. Halves round to even: 0.5 * 255 = 127.5 gives 128, but 2.5 gives 2.
uint8_t stored_byte(float channel) {
  return channel > 0 ? static_cast<uint8_t>(std::nearbyint(std::min(channel, 1.0f) * 255)) : 0;
}

Bytes stored(const Colours& colours) {
  Bytes texels;
  for (const Floats& c : colours)
    texels.insert(texels.end(), {stored_byte(c[2]), stored_byte(c[1]), stored_byte(c[0]), 0xFF});
  return texels;
}

Bytes contents(const Image& image) {
  Bytes all;
  for (int z = 0; z < image.size.depth; ++z) {
    // Each row ends four bytes after the start of its last texel, so any gap between rows is
    // neither copied nor compared.
    for (int y = 0; y < image.size.height; ++y)
      all.insert(all.end(), image.texel(0, y, z), image.texel(image.size.width - 1, y, z) + 4);
  }
  return all;
}

/// Checks that `write` puts `texels` at `at` and changes nothing else.
void expect_write(const Image& image, const Ints& at, const Bytes& texels,
                  const std::function<void()>& write) {
  Bytes expected = contents(image);
  // Follows the order of `contents`: with width 9, texel (2, 1, 0) is number 11 and starts at byte
  // 44.
  const int first = at[0] + image.size.width * (at[1] + image.size.height * at[2]);
  std::copy(texels.begin(), texels.end(), expected.begin() + ptrdiff_t{4} * first);
  ASSERT_NO_THROW(write());
  ASSERT_EQ(contents(image), expected);
}

class Writes : public AtLevel {
 protected:
  float channel() {
    // Halfway between two bytes, as 127.5 / 255; at 255 it exceeds 1 and must be limited.
    const float tie = (static_cast<float>(between(0, 255)) + 0.5f) / 255;
    return one_of({hostile(), tie, uniform(0, 1), uniform(-0.5f, 1.5f), uniform(-300, 300)});
  }

  Colours colours(int count) {
    Colours made(count);
    for (Floats& colour : made) colour = {channel(), channel(), channel(), channel()};
    return made;
  }

  /// Four colours as a table of the kind takes them.
  static std::array<Floats, 4> four(Kind kind, const Floats* c) {
    const std::array<Floats, 4> pixels = {c[0], c[1], c[2], c[3]};
    return kind == Kind::pixels ? pixels : transposed(pixels);
  }

  /// Writes `count` texels at each end of a row and in between, at every alignment.
  void check_row_writes(
      int count,
      const std::function<void(const Image&, Kind, const Colours&, const Ints&)>& write) {
    for (const Fence fence : fences) {
      // Five spare texels make a write at x = 5 end exactly at the end of the row.
      const Image image({count + 5, 3}, fence);
      for (const Kind kind : kinds) {
        for (int x = 0; x <= 5; ++x) {
          const Colours row = colours(count);
          const int y = between(0, 2);
          SCOPED_TRACE(testing::Message()
                       << count << " texels at x = " << x << ", kind " << int(kind));
          // The comparison uses z = 0, while the entry gets junk in its last two lanes, which must
          // not matter.
          expect_write(image, {x, y}, stored(row), [&] {
            write(image, kind, row, {x, y, INT32_MIN, 99});
          });
        }
      }
    }
  }
};
SUITE_FOR_EACH_LEVEL(Writes);

TEST_P(Writes, ConvertEachChannelAtAnyAlignment) {
  std::vector<std::pair<float, int>> cases = {
      {0.5f, 128},  {1.5f / 255, 2}, {2.5f / 255, 2}, {0.25f, 64}, {-0.0f, 0}, {1.0000001f, 255},
      {1e30f, 255}, {inf, 255},      {-inf, 0},       {-1e30f, 0}, {NAN, 0}};
  for (int byte = 0; byte < 256; ++byte)
    cases.emplace_back(static_cast<float>(byte) * (1.0f / 255), byte);
  const Image image({1});
  for (const auto& [value, byte] : cases) {
    // The case goes in red and comes out as byte 2; NaN in alpha must still give 255.
    const Floats colour = {value, 1, 0, NAN};
    uint8_t* from = fenced_bytes(0, 17);
    uint8_t* to = fenced_bytes(1, 5);
    std::memcpy(from, &colour, 16);
    to[4] = 0x55;
    call()
        .pointer(from)
        .pointer(to)
        .pointer(image.flat()->write_consts)
        .for_integer(code(tables.transposed->convert_pixel));
    EXPECT_EQ(Bytes(to, to + 5), (Bytes{0, 255, uint8_t(byte), 255, 0x55})) << value;
    // The other tests take their expected bytes from stored_byte, so it has to pass the same
    // cases.
    EXPECT_EQ(stored_byte(value), byte) << "the tests' own conversion of " << value;
  }
}

TEST_P(Writes, OfOneTexelStoreOnlyThatTexel) {
  const FunctionTableTransposed& t = *tables.transposed;
  // Integers are limited to 0..255, not scaled: red 300 becomes 255 and green -1 becomes 0. The ui
  // entries must give the same bytes.
  const std::pair<Ints, Bytes> integers[] = {{{300, -1, INT32_MIN, 77}, {0, 0, 255, 255}},
                                             {{1, 255, 256, 0}, {255, 255, 1, 255}},
                                             {{INT32_MAX, 65536, 254, -5}, {254, 255, 255, 255}}};
  for (int round = 0; round < 60; ++round) {
    const Image image({3, 2, 3}, fences[round % 3]);
    const bool solid = one_in(2);
    const Ints at = {between(0, 2), between(0, 1), solid ? between(0, 2) : 0};
    const auto write = [&](const void* entry, const auto& colour, const Bytes& texel) {
      SCOPED_TRACE(about(entry, image));
      // Several entries write this texel in turn, so without the reset one that stored nothing
      // could pass.
      std::memset(image.texel(at[0], at[1], at[2]), 0x55, 4);
      expect_write(image, at, texel, [&] {
        call()
            .pointer(solid ? image.solid() : image.flat())
            .vector(colour)
            .vector(Ints{at[0], at[1], solid ? at[2] : -9, INT32_MAX})
            .for_integer(entry);
      });
    };
    const Colours colour = colours(1);
    write(code(solid ? t.write_3d_fi : t.write_2d_fi), colour[0], stored(colour));
    for (const auto& [integer, texel] : integers) {
      write(code(solid ? t.write_3d_ii : t.write_2d_ii), integer, texel);
      write(code(solid ? t.write_3d_ui : t.write_2d_ui), integer, texel);
    }
  }
}

TEST_P(Writes, FourWide) {
  check_row_writes(4, [&](const Image& image, Kind kind, const Colours& row, const Ints& at) {
    Call write = call();
    write.pointer(image.flat());
    for (const Floats& value : four(kind, row.data())) write.vector(value);
    write.vector(at).for_integer(
        code(kind == Kind::pixels ? tables.pixels->write4_2d_fi : tables.transposed->write4_2d_fi));
  });
}

TEST_P(Writes, EightWide) {
  // In 32-bit code, except at AVX10, the image pointer follows the colours in the argument order.
  const bool colours_first = sizeof(void*) == 4 && level != AVX10;
  check_row_writes(8, [&](const Image& image, Kind kind, const Colours& row, const Ints& at) {
    const auto low = four(kind, row.data()), high = four(kind, row.data() + 4);
    Call write = call();
    if (!colours_first) write.pointer(image.flat());
    // Argument k holds pixels k and k + 4 in the pixel layout, or channel k of all eight pixels in
    // the transposed one.
    for (int k = 0; k < 4; ++k) write.wide(low[k], high[k]);
    if (colours_first) write.pointer(image.flat());
    write.vector(at).for_integer(
        code(kind == Kind::pixels ? tables.pixels->write8_2d_fi : tables.transposed->write8_2d_fi));
  });
}

TEST_P(Writes, RunsOfEveryLength) {
  const auto write_run = [&](const Image& image, Kind kind, const Colours& row, const Ints& at) {
    Call write = call();
    write.pointer(image.flat()).integer(at[0]).integer(at[1]).integer(row.size());
    if (kind == Kind::pixels) {
      auto* pixels = reinterpret_cast<Floats*>(fenced_bytes(0, 16 * row.size()));
      std::copy(row.begin(), row.end(), pixels);
      write.pointer(pixels);
    } else {
      for (int c = 0; c < 3; ++c) {
        // The size is rounded up to whole groups of four floats: 5 texels get 32 bytes.
        auto* plane = reinterpret_cast<float*>(fenced_bytes(c, (row.size() + 3) / 4 * 16));
        for (size_t k = 0; k < row.size(); ++k) plane[k] = row[k][c];
        write.pointer(plane);
      }
      // Alpha is not stored, so its plane may be null and must not be read.
      write.pointer(nullptr);
    }
    const void* entry = kind == Kind::pixels ? code(tables.pixels->write_array_2d_fi)
                                             : code(tables.transposed->write_array_2d_fi);
    EXPECT_EQ(static_cast<int32_t>(write.for_integer(entry)), 1);
  };
  // Covers the empty run, which must change nothing and still return 1, and lengths on and around
  // multiples of four and eight.
  for (int count = 0; count < 26; ++count) check_row_writes(count, write_run);
}

TEST_P(Writes, EightWideRunTouchesNoArgumentAndReturnsOne) {
  EXPECT_EQ(static_cast<int32_t>(call().for_integer(code(tables.transposed->write8_array_2d_fi))),
            1);
}

}  // namespace
