/*
 * Checks the four- and eight-wide batch reads bit by bit against a reference model, at each
 * instruction level and for both result layouts. Points are drawn so that the lanes often line up
 * along a row, because the rounding of a blend depends on how all four lanes lie together. The
 * reference computes the expected colours from the same points, and the table entry for the
 * sampler is then called with its registers set by hand. Fixed cases follow: bits worked out by
 * hand, very large images, and a call through the public header's types.
 */
#include <map>

#include "reference/reference.h"
#include "typed_calls.h"

namespace {

using reference::Path;

struct Points {
  Floats x, y;
};

// Transposed entries return one channel per vector. Turning them back into pixels lets both kinds
// share one expected result.
Colours as_pixels(Kind kind, const std::array<Floats, 4>& result) {
  const auto pixels = kind == Kind::pixels ? result : transposed(result);
  return {pixels.begin(), pixels.end()};
}

class BatchReads : public AtLevel {
 protected:
  Floats scattered(sampler_value sampler, int size) {
    return {coordinate(sampler, size), coordinate(sampler, size), coordinate(sampler, size),
            coordinate(sampler, size)};
  }

  /// Lanes `stride` texels apart, on centres or between them, that often touch or cross an edge.
  Floats in_line(sampler_value sampler, int size, int stride) {
    // The start at which the fourth lane's lower tap is the last texel. With size 8 and stride 2
    // it is 1, for lower taps 1, 3, 5 and 7.
    const int last_start = size - 1 - 3 * stride;
    // A start of -1 puts the first lower tap before the image. `last_start - 1` is the last start
    // with every upper tap inside: for size 8 and stride 2 that is 0, with pairs 0-1 to 6-7. On
    // small images these starts can be negative.
    const int first =
        one_of({-1, 0, 0, between(0, size), last_start - 1, last_start - 1, last_start});
    const bool centred = one_in(3);
    Floats lanes;
    for (int k = 0; k < 4; ++k) {
      // Position `first + 0.5` is a texel centre, where the two taps collapse into one. Anything
      // between there and `first + 1.5` keeps `first` as the lower tap, so the spacing holds while
      // the weights differ.
      lanes[k] = static_cast<float>(first + stride * k) + (centred ? 0.5f : uniform(0.5f, 1.5f));
      // Samplers with bit 8 take normalized coordinates.
      if ((sampler & 8) != 0) lanes[k] /= static_cast<float>(size);
    }
    // One stray lane is enough to break the line, and may change the bits of the other three.
    if (one_in(6)) lanes[between(0, 3)] = one_in(2) ? hostile() : coordinate(sampler, size);
    return lanes;
  }

  Floats lanes(sampler_value sampler, int size, int stride) {
    return one_in(4) ? scattered(sampler, size) : in_line(sampler, size, stride);
  }

  // Stride 0 in y usually keeps all four lanes on one pair of rows, while x steps by 0, 1 or 2
  // columns.
  Points points(sampler_value sampler, Size size) {
    return {lanes(sampler, size.width, one_of({0, 1, 1, 2, 2})), lanes(sampler, size.height, 0)};
  }

  void check_2d(const Image& image, sampler_value sampler, const Points& at) {
    const Colours expected = reference::read4_2d({image, sampler, level}, at.x, at.y);
    for (const Kind kind : kinds) {
      const void* entry = code((kind == Kind::pixels ? tables.pixels->read4_2d_ff
                                                     : tables.transposed->read4_2d_ff)[sampler]);
      const auto read = [&] {
        return as_pixels(
            kind, call().pointer(image.flat()).vector(at.x).vector(at.y).for_four_vectors(entry));
      };
      ASSERT_TRUE(gives(read, expected))
          << about(entry, image) << " at x " << text(at.x) << ", y " << text(at.y);
    }
  }

  void check_3d(const Image& image, sampler_value sampler) {
    const Points at = points(sampler, image.size);
    const Floats z = lanes(sampler, image.size.depth, 0);
    const Colours expected = reference::read4_3d({image, sampler, level}, at.x, at.y, z);
    for (const Kind kind : kinds) {
      const void* entry = code((kind == Kind::pixels ? tables.pixels->read4_3d_ff
                                                     : tables.transposed->read4_3d_ff)[sampler]);
      const auto read = [&] {
        return as_pixels(kind, call()
                                   .pointer(image.solid())
                                   .vector(at.x)
                                   .vector(at.y)
                                   .vector(z)
                                   .for_four_vectors(entry));
      };
      ASSERT_TRUE(gives(read, expected)) << about(entry, image) << " at x " << text(at.x) << ", y "
                                         << text(at.y) << ", z " << text(z);
    }
  }

  Colours read8(const void* entry, Kind kind, const Image& image, const Points& low,
                const Points& high) const {
    const auto* out = reinterpret_cast<Floats*>(fenced_bytes(0, kind == Kind::pixels ? 128 : 144));
    Call read = call();
    read.pointer(out).pointer(image.flat()).wide(low.x, high.x).wide(low.y, high.y);
    // The result goes to memory: its address is the first argument and also the return value. A
    // failure here cannot be an ASSERT, which needs a function returning void.
    EXPECT_EQ(read.for_integer(entry, sizeof(void*) == 4 ? 4 : 0),
              reinterpret_cast<uintptr_t>(out));
    if (kind == Kind::pixels) return {out, out + 8};
    // Each channel fills two neighbouring vectors, so the even ones hold pixels 0 to 3 and the odd
    // ones pixels 4 to 7.
    Colours pixels = as_pixels(kind, {out[0], out[2], out[4], out[6]});
    for (const Floats& colour : transposed({out[1], out[3], out[5], out[7]}))
      pixels.push_back(colour);
    return pixels;
  }

  static void for_views(int rounds, const std::function<void(const Image&, sampler_value)>& check) {
    for (const Size size :
         {Size{1, 1, 1}, Size{4, 2, 2}, Size{8, 4, 1}, Size{16, 1, 4}, Size{13, 5, 3}}) {
      for (const Fence fence : fences) {
        const Image image(size, fence);
        for (const sampler_value sampler : float_samplers) {
          // An ASSERT inside `check` leaves only `check`. The macro below passes the failure on
          // and ends all the loops.
          for (int round = 0; round < rounds; ++round)
            ASSERT_NO_FATAL_FAILURE(check(image, sampler));
        }
      }
    }
  }
};
SUITE_FOR_EACH_LEVEL(BatchReads);

TEST_P(BatchReads, FourWide2dMatchTheReferenceOnEveryPath) {
  std::map<std::pair<int, Path>, int> reached;
  for_views(250, [&](const Image& image, sampler_value sampler) {
    const Points at = points(sampler, image.size);
    // The path comes from the reference's rule, not from the entry under test.
    ++reached[{sampler, reference::path_of({image, sampler, level}, at.x, at.y)}];
    check_2d(image, sampler, at);
  });
  // A path that the random points never reached would pass unnoticed, so each of these samplers
  // must meet each path at least 20 times.
  for (const int sampler : {16, 17, 18, 24, 25, 26, 27, 28}) {
    for (const Path path : {Path::consecutive_columns, Path::pair_stride, Path::plain_gather})
      EXPECT_GE((reached[{sampler, path}]), 20) << "sampler " << sampler << ", path " << int(path);
  }
}

TEST_P(BatchReads, EightWideChooseAPathForEachHalf) {
  for_views(40, [&](const Image& image, sampler_value sampler) {
    // The halves are drawn independently, so one may blend in bytes while the other does not. An
    // entry that chose a single path for all eight lanes would then differ in the last bit.
    const Points low = points(sampler, image.size), high = points(sampler, image.size);
    Colours expected = reference::read4_2d({image, sampler, level}, low.x, low.y);
    for (const Floats& colour : reference::read4_2d({image, sampler, level}, high.x, high.y))
      expected.push_back(colour);
    for (const Kind kind : kinds) {
      const void* entry = code((kind == Kind::pixels ? tables.pixels->read8_2d_ff
                                                     : tables.transposed->read8_2d_ff)[sampler]);
      ASSERT_TRUE(gives([&] { return read8(entry, kind, image, low, high); }, expected))
          << about(entry, image) << " at x " << text(low.x) << text(high.x) << ", y " << text(low.y)
          << text(high.y);
    }
  });
}

TEST_P(BatchReads, FourWide3dMatchTheReference) {
  for_views(100, [&](const Image& image, sampler_value sampler) { check_3d(image, sampler); });
}

// Values worked out by hand, to anchor the reference's path rule.
TEST_P(BatchReads, BitsDependOnThePathAndOnTheOtherLanes) {
  const Image image({8, 2});
  image.texel(0, 0)[2] = 1;
  image.texel(1, 0)[2] = 3;
  // At x = 1 lane 0 lies halfway between the texels 1 and 3. Blending the bytes first gives 2 and
  // then one scaling; scaling each texel first rounds differently and ends one float higher.
  const float in_bytes = 2 * (1.0f / 255), in_units = std::nextafter(in_bytes, inf);
  // Lane 0 is the same in the first four rows, and again in the last two, so any change in its red
  // comes from the other lanes.
  const std::pair<Floats, float> reds_of_lane_0[] = {
      {{1, 3, 5, 7}, in_bytes},    {{1, 2, 3, 4}, in_units},
      {{1, 3, 5, 6}, in_units},    {{1, 3, 5, 8}, in_units},
      {{inf, 1, 1.5f, 1.5f}, NAN}, {{inf, 1.5f, 1.5f, 9.2f}, level == SSE3 ? NAN : 0},
  };
  const Floats y = {0.5f, 0.5f, 0.5f, 0.5f};
  for (const auto& [x, red] : reds_of_lane_0) {
    // The reference is held to the hand-made value first, and only then are the entries held to
    // the reference.
    const float modelled = reference::read4_2d({image, 17, level}, x, y)[0][0];
    EXPECT_TRUE(gives([&] { return Colours{{modelled}}; }, {{red}})) << text(x);
    check_2d(image, 17, {x, y});
  }
}

TEST_P(BatchReads, ReachTheFarEndOfHugeImages) {
  // The width is 2^23 + 2, where floats are a whole texel apart. Taking half a texel from 8388610
  // gives a tie that rounds back to 8388610, one past the last index.
  const Image wide({8388610});
  for (const sampler_value sampler : float_samplers) {
    const float size = (sampler & 8) != 0 ? 1 : 8388610;
    check_2d(wide, sampler,
             {{size, std::nextafter(size, 0.0f), -1e-9f, inf}, {0.5f, 0.5f, 0.5f, 0.5f}});
  }
  // The images below span more than a 32-bit address space.
  if (sizeof(void*) == 4) return;
  const Image tall({9, 5}, Fence::after, size_t{3} << 30),
      deep({9, 2, 5}, Fence::after, size_t{1} << 30);
  // `HasFailure` ends the loop, since a failed ASSERT in a helper returns only from that helper.
  for (int round = 0; round < 800 && !HasFailure(); ++round) {
    const sampler_value sampler = float_samplers[round % 16];
    check_2d(tall, sampler, points(sampler, tall.size));
    check_3d(deep, sampler);
  }
}

// Every other test sets the registers by hand. This one shows that the header's types agree.
TEST_P(BatchReads, CanBeCalledThroughTheHeadersTypes) {
  const Image image({8, 8, 2});
  const Floats x = {1.2f, 0.3f, 7.7f, 4}, y = {2.6f, 5, 0.9f, 3.1f}, z = {1, 0.7f, 1.1f, 2};
  Floats out[16];
  (level == AVX10 ? avx::typed_calls : sse::typed_calls)(*tables.pixels, image.solid(), x.data(),
                                                         y.data(), z.data(), out[0].data());

  const reference::View view = {image, 18, level};
  // Captures `k` by value, because the inner lambda outlives this call.
  const auto four_from = [&](int k) { return [&, k] { return Colours(out + k, out + k + 4); }; };
  EXPECT_TRUE(gives(four_from(0), reference::read4_2d(view, x, y)));
  EXPECT_TRUE(gives(four_from(4), reference::read4_3d(view, x, y, z)));
  if (sizeof(void*) == 4) return;
  // The last eight pixels are the two halves of an eight-wide read. The second half takes y and z
  // as its coordinates, so swapped halves would show.
  EXPECT_TRUE(gives(four_from(8), reference::read4_2d(view, x, y)));
  EXPECT_TRUE(gives(four_from(12), reference::read4_2d(view, y, z)));
}

}  // namespace
