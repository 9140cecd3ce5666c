/*
 * Checks reads of a single pixel, with float or integer coordinates and results, against a
 * reference model, bit for bit. Each case takes the same path: an entry is picked from the
 * function table by shape and sampler, called by hand on an image with fenced rows, and its result
 * is compared inside gives, which turns a fault or a broken calling convention into an ordinary
 * failure. Random points give breadth, and two tables of fixed points pin down rounding, overflow
 * and coordinates that are not numbers.
 */
#include <bit>
#include <cstring>

#include "reference/reference.h"

namespace {

using reference::Shape;

constexpr float scale = 1.0f / 255;

// Tells whether a shape uses the third lane, as a layer or as depth. The other two get the flat
// descriptor, whose third axis holds junk.
bool is_solid(Shape shape) { return shape != Shape::d1 && shape != Shape::d2; }

class SingleReads : public AtLevel {
 protected:
  const void* float_entry(Shape shape, sampler_value sampler) const {
    const FunctionTableTransposed& t = *tables.transposed;
    // The numeric value of the shape is the index, so this order must follow the enumerators of
    // Shape.
    const std::array blocks = {&t.read_1d_ff, &t.read_1d_arr_ff, &t.read_2d_ff, &t.read_2d_arr_ff,
                               &t.read_3d_ff};
    return code((*blocks[static_cast<int>(shape)])[sampler]);
  }

  /// Integer results are compared as floats. They need no constant block, and get none.
  testing::AssertionResult reads(const void* entry, const Image& image, Shape shape, const auto& at,
                                 const Floats& expected, bool int_result = false) const {
    // A copy, so that clearing pointers leaves the image's own descriptor intact for later reads.
    // An entry that loads through a cleared pointer faults, and gives reports that as a failure.
    image_desc desc = *(is_solid(shape) ? image.solid() : image.flat());
    desc.write_consts = nullptr;
    if (int_result) desc.read_consts = nullptr;
    const auto read = [&]() -> Colours {
      const Floats result = call().pointer(&desc).vector(at).for_vector(entry);
      // An integer entry leaves int32 lanes in the vector register, so the bits are reinterpreted
      // first and converted after. Byte values convert to float exactly, which keeps the bitwise
      // comparison valid.
      const auto [r, g, b, a] = std::bit_cast<Ints>(result);
      return {int_result ? Floats{float(r), float(g), float(b), float(a)} : result};
    };
    testing::AssertionResult result = gives(read, {expected});
    if (!result)
      result << "\n"
             << about(entry, image) << " at "
             << text({float(at[0]), float(at[1]), float(at[2]), float(at[3])});
    return result;
  }

  testing::AssertionResult reads(sampler_value sampler, const Image& image, Shape shape,
                                 const Floats& at, const Floats& expected) const {
    return reads(float_entry(shape, sampler), image, shape, at, expected);
  }

  Floats point(sampler_value sampler, Shape shape, Size size) {
    // A layer is drawn with sampler 0 because coordinate divides by the size when the sampler has
    // bit 8, and layers are not normalised. Lanes that the shape does not use get hostile values,
    // so that an entry which depends on them gives itself away.
    const float z =
        is_solid(shape) ? coordinate(shape == Shape::d3 ? sampler : 0, size.depth) : hostile();
    return {coordinate(sampler, size.width), coordinate(sampler, size.height), z, hostile()};
  }

  static void for_images(const std::function<void(const Image&)>& check) {
    for (const Size size :
         {Size{1, 1, 1}, Size{2, 1, 2}, Size{1, 3, 1}, Size{4, 4, 4}, Size{7, 5, 3}}) {
      // An ASSERT inside check only returns from that lambda. The wrapper notices the failure and
      // stops the remaining images.
      for (const Fence fence : fences) ASSERT_NO_FATAL_FAILURE(check(Image(size, fence)));
    }
  }
};
SUITE_FOR_EACH_LEVEL(SingleReads);

TEST_P(SingleReads, WithFloatResultsMatchTheReference) {
  for_images([&](const Image& image) {
    for (const Shape shape : {Shape::d1, Shape::d1_array, Shape::d2, Shape::d2_array, Shape::d3}) {
      for (const sampler_value sampler : float_samplers) {
        for (int round = 0; round < 150; ++round) {
          const Floats at = point(sampler, shape, image.size);
          ASSERT_TRUE(reads(sampler, image, shape, at,
                            reference::read({image, sampler, level}, shape, at)));
        }
      }
    }
  });
}

TEST_P(SingleReads, WithIntegerResultsMatchTheReference) {
  const FunctionTableTransposed& t = *tables.transposed;
  const std::array families = {std::tuple{Shape::d2, &t.read_2d_if, &t.read_2d_uf},
                               std::tuple{Shape::d3, &t.read_3d_if, &t.read_3d_uf},
                               std::tuple{Shape::d2_array, &t.read_2d_arr_if, &t.read_2d_arr_uf}};
  for_images([&](const Image& image) {
    for (const auto& [shape, ints, uints] : families) {
      for (int round = 0; round < 400; ++round) {
        // Takes eight samplers in turn, so 400 rounds give each of them 50 points.
        const sampler_value sampler = float_samplers[round % 8];
        const Floats at = point(sampler, shape, image.size);
        // One expectation serves both entries: 0 to 255 has the same bits as a signed and as an
        // unsigned integer.
        const Floats bytes = reference::nearest_bytes({image, sampler, level}, shape, at);
        ASSERT_TRUE(reads(code((*ints)[sampler]), image, shape, at, bytes, true));
        ASSERT_TRUE(reads(code((*uints)[sampler]), image, shape, at, bytes, true));
      }
    }
  });
}

TEST_P(SingleReads, WithIntegerCoordinatesMatchTheReference) {
  const FunctionTableTransposed& t = *tables.transposed;
  const std::array families = {
      std::tuple{Shape::d2, &t.read_2d_fi, &t.read_2d_ii, &t.read_2d_ui},
      std::tuple{Shape::d3, &t.read_3d_fi, &t.read_3d_ii, &t.read_3d_ui},
      std::tuple{Shape::d2_array, &t.read_2d_arr_fi, &t.read_2d_arr_ii, &t.read_2d_arr_ui}};
  const auto index = [&](int size, bool checked) {
    // For a checked axis of size 4 this yields -1, 4 or an int32 extreme about one time in three,
    // and otherwise 0 to 3. An unchecked axis stays within 0 to 3.
    return checked && one_in(3) ? one_of({-1, size, INT32_MIN, INT32_MAX}) : between(0, size - 1);
  };
  for_images([&](const Image& image) {
    for (const auto& [shape, floats, ints, uints] : families) {
      for (int round = 0; round < 150; ++round) {
        const sampler_value sampler = round % 3;
        const bool checked = sampler != clamp_none;
        // With clamp_none the axes of the shape get only indices inside the image, but an array's
        // layer may still be out of range. The last lane is unused and may hold anything.
        const Ints at = {index(image.size.width, checked), index(image.size.height, checked),
                         index(image.size.depth, checked || shape != Shape::d3), index(1, true)};
        const Floats bytes = reference::indexed_bytes({image, sampler, level}, shape, at);
        ASSERT_TRUE(reads(code((*floats)[sampler]), image, shape, at, reference::scaled(bytes)));
        ASSERT_TRUE(reads(code((*ints)[sampler]), image, shape, at, bytes, true));
        ASSERT_TRUE(reads(code((*uints)[sampler]), image, shape, at, bytes, true));
      }
    }
  });
}

// Values worked out by hand. They hold the reference to account as well as the library.
TEST_P(SingleReads, GiveWorkedValues) {
  const Image image({2, 1, 2});
  const uint8_t reds[2][2] = {{0, 15}, {15, 0}};
  // Fills column k % 2 of slice k / 2. Red is the third byte in memory. The fourth byte, 7, must
  // not show: the cases expect an alpha of 1 wherever the image covers the sample fully.
  for (int k = 0; k < 4; ++k) {
    const uint8_t texel[] = {0, 0, reds[k / 2][k % 2], 7};
    std::memcpy(image.texel(k % 2, 0, k / 2), texel, 4);
  }
  // Both are 11.25 / 255 on paper, but they round differently as floats, so a case can tell
  // whether an entry scales after blending or before. The assertion below makes sure that the
  // difference exists.
  const float in_bytes = 11.25f * scale, in_units = 0.75f * (15 * scale), red = 15 * scale;
  ASSERT_NE(in_bytes, in_units);
  const Floats nans = {NAN, NAN, NAN, NAN};
  // Texel centres lie at halves, so x = 1.25 is 0.75 of the way from column 0 to column 1, and
  // 0.75 * 15 = 11.25. At y = 1 half of the weight falls outside the only row, which halves colour
  // and alpha. In the d3 case one texel of eight is inside, hence red / 8. For sampler 11, 1 -
  // 2^-30 rounds to 1 as a float and column 0 is expected, while 1 - 2^-24 is representable and
  // lands in column 1.
  const std::tuple<Shape, sampler_value, Floats, Floats> cases[] = {
      {Shape::d2, 18, {1.25f, 0.5f}, {in_bytes, 0, 0, 1}},
      {Shape::d2, 17, {1.25f, 0.5f}, {in_bytes, 0, 0, 1}},
      {Shape::d2, 17, {1.25f, 1.0f}, {in_units / 2, 0, 0, 0.5f}},
      {Shape::d1, 17, {1.25f, 1.0f}, {in_bytes, 0, 0, 1}},
      {Shape::d2_array, 27, {0.125f, 0.5f, 1}, {in_units, 0, 0, 1}},
      {Shape::d3, 17, {0, 0, 2}, {red / 8, 0, 0, 0.125f}},
      {Shape::d2, 17, {NAN, -5}, {}},
      {Shape::d2, 17, {NAN, 0.5f}, nans},
      {Shape::d1, 17, {NAN, 0.5f}, {}},
      {Shape::d2, 17, {inf, 0.5f}, level == SSE3 ? nans : Floats{}},
      {Shape::d2, 17, {3e9f, 0.5f}, {}},
      {Shape::d2, 18, {NAN, NAN}, {red, 0, 0, 1}},
      {Shape::d2, 1, {-0.0f, -0.0f}, {0, 0, 0, 1}},
      {Shape::d2, 1, {-1e-9f, 0}, {}},
      {Shape::d2, 11, {-0x1p-30f, 0}, {0, 0, 0, 1}},
      {Shape::d2, 11, {-0x1p-24f, 0}, {red, 0, 0, 1}},
      {Shape::d2, 12, {3, 0}, {red, 0, 0, 1}},
      {Shape::d2_array, 9, {0, 0, 0.5f}, {0, 0, 0, 1}},
      {Shape::d2_array, 9, {0, 0, NAN}, {red, 0, 0, 1}},
  };
  for (const auto& [shape, sampler, at, expected] : cases) {
    EXPECT_TRUE(reads(sampler, image, shape, at, expected));
    const Floats modelled = reference::read({image, sampler, level}, shape, at);
    EXPECT_TRUE(gives([&] { return Colours{modelled}; }, {expected}))
        << "reference at " << text(at);
  }
}

TEST_P(SingleReads, StayInsideWhereRoundingOrOverflowWouldLeave) {
  // The width is 2^23 + 2, where neighbouring floats are 1 apart. Taking 0.5 from 8388610 gives a
  // tie that rounds back to the even 8388610, one past the last column.
  const Image tall({2, 41}), small({4, 2}), wide({8388610});
  const struct {
    const char* what;
    const Image& image;
    Shape shape;
    sampler_value sampler;
    Floats at;
    int column, row;
  } cases[] = {
      {"the centre of row 0 rounds down", tall, Shape::d2, 24, {0.25f, 0.5f / 41}, 0, 0},
      {"no address mode, far below", small, Shape::d2, 0, {-7, -inf}, 0, 0},
      {"no address mode, far above", small, Shape::d2, 16, {9, 9}, 3, 1},
      {"repeat of no number", small, Shape::d2, 11, {NAN, inf}, 0, 0},
      {"mirror of no number", small, Shape::d2, 28, {-inf, NAN}, 3, 1},
      {"repeat beyond int32", small, Shape::d2, 11, {3e9f, -3e9f}, 0, 0},
      {"mirror beyond int32", small, Shape::d2, 28, {5e9f, -5e9f}, 0, 0},
      {"a position that rounds up to the size", wide, Shape::d2, 18, {8388610.0f, 0}, 8388609, 0},
      {"the same under repeat", wide, Shape::d2, 27, {-1e-9f, 0}, 8388609, 0},
      {"the same under mirror", wide, Shape::d2, 28, {1, 0}, 8388609, 0},
      {"1D with 0 in lane 1", small, Shape::d1, 17, {2.5f, 0}, 2, 0},
      {"1D past the last row", small, Shape::d1, 25, {0.625f, 7}, 2, 1},
  };
  for (const auto& c : cases) {
    // Every case expects exactly one texel, so even a linear sampler must end up with its whole
    // weight on that column and row.
    const Floats texel = reference::scaled(reference::bytes(c.image, c.column, c.row));
    EXPECT_TRUE(reads(c.sampler, c.image, c.shape, c.at, texel)) << c.what;
  }
}

}  // namespace
