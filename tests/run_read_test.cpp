#include <algorithm>
#include <cstring>

#include "reference/reference.h"

namespace {

using Line = reference::Run;  // Inside a test, `Run` is a member of the fixture.

class RunReads : public AtLevel {
 protected:
  const void* entry(Kind kind, sampler_value sampler) const {
    return kind == Kind::pixels ? code(tables.pixels->read_array_2d_ff[sampler])
                                : code(tables.transposed->read_array_2d_ff[sampler]);
  }

  /// Each output ends at a fence and follows bytes that must stay as they are. `count` is what the
  /// entry is told, and `run.count` what it should make of it.
  Colours read(Kind kind, sampler_value sampler, const Image& image, const Line& run,
               size_t count) {
    const size_t pixels = (run.count + size_t{3}) / 4 * 4;
    const int outputs = kind == Kind::pixels ? 1 : 4;
    const size_t size = 16 * pixels / outputs;
    Call read_run = call();
    read_run.pointer(image.flat()).integer(static_cast<uint32_t>(run.start)).integer(count);
    float* out[4] = {};
    for (int k = 0; k < outputs; ++k) {
      std::memset(fenced_bytes(k, size) - 16, 0x7B, size + 16);
      read_run.pointer(out[k] = reinterpret_cast<float*>(fenced_bytes(k, size)));
    }
    read_run.vector(Floats{run.origin[0], run.origin[1], hostile(), hostile()});
    read_run.vector(Floats{run.step[0], run.step[1], hostile(), hostile()});
    if (static_cast<int32_t>(read_run.for_integer(entry(kind, sampler))) != 0)
      throw std::runtime_error("the result is not 0");

    for (int k = 0; k < outputs; ++k) {
      const uint8_t* first = fenced_bytes(k, size);
      if (std::count(first - 16, first, 0x7B) != 16)
        throw std::runtime_error("a store before the output");
    }
    Colours colours(pixels);
    for (size_t i = 0; i < pixels; ++i) {
      for (int c = 0; c < 4; ++c)
        colours[i][c] = kind == Kind::pixels ? out[0][4 * i + c] : out[c][i];
    }
    return colours;
  }

  testing::AssertionResult reads(Kind kind, sampler_value sampler, const Image& image,
                                 const Line& run, const Colours& expected) {
    testing::AssertionResult result =
        gives([&] { return read(kind, sampler, image, run, run.count); }, expected);
    if (!result) {
      result << "\n"
             << about(entry(kind, sampler), image) << ", start " << run.start << ", count "
             << run.count << ", origin and step "
             << text({run.origin[0], run.origin[1], run.step[0], run.step[1]});
    }
    return result;
  }

  void check(const Image& image, sampler_value sampler, const Line& run) {
    for (const Kind kind : kinds)
      ASSERT_TRUE(reads(kind, sampler, image, run,
                        reference::read_run({image, sampler, level}, kind, run)));
  }

  /// A run with one of its pixels in or beside the image, so that most enter, cross or leave it.
  Line through(const Image& image, sampler_value sampler, std::array<float, 2> step) {
    Line run = {
        {},
        step,
        one_of({0, 0, between(-40, 40), between(-5000, 5000), between(-(1 << 23), 1 << 23)}),
        one_of({between(0, 12), between(0, 60), between(0, 170)})};
    const auto index = static_cast<float>(run.start + one_of({0, between(0, run.count)}));
    for (int axis = 0; axis < 2; ++axis) {
      const int size = axis == 0 ? image.size.width : image.size.height;
      const float fraction =
          one_of({0.5f, 0.25f, 0.0f, uniform(0, 1), uniform(0, 1), 1 - uniform(0, 1e-4f)});
      run.origin[axis] = static_cast<float>(between(-1, size)) - step[axis] * index + fraction;
      if ((sampler & 8) == 0) continue;
      run.origin[axis] /= static_cast<float>(size);
      run.step[axis] /= static_cast<float>(size);
    }
    return run;
  }

  /// Checks `rounds` runs from `make` on each of a few images.
  void sweep(const std::vector<sampler_value>& samplers, int rounds,
             const std::function<Line(const Image&, sampler_value)>& make) {
    int turn = 0;
    for (const Size size : {Size{1, 1}, Size{4, 2}, Size{3, 40}, Size{19, 5}, Size{32, 32},
                            Size{150, 3}, Size{90, 70}}) {
      const Image pair[] = {Image(size, Fence::before), Image(size, fences[1 + turn++ % 2])};
      for (const sampler_value sampler : samplers) {
        for (int round = 0; round < rounds; ++round)
          ASSERT_NO_FATAL_FAILURE(check(pair[round % 2], sampler, make(pair[round % 2], sampler)));
      }
    }
  }

  float whole_step() { return one_of({0.0f, -0.0f, 1.0f, -1.0f, 2.0f, -2.0f, 3.0f, -5.0f, 37.0f}); }
  float any_step() {
    return one_of({whole_step(), uniform(-1, 1), uniform(-0.1f, 0.1f), uniform(-3, 3),
                   uniform(1.9f, 2.1f), 0.625f, -0.5f});
  }
};
SUITE_FOR_EACH_LEVEL(RunReads);

const std::vector<sampler_value> every_sampler(float_samplers.begin(), float_samplers.end());

TEST_P(RunReads, InAnyDirectionMatchTheReference) {
  sweep(every_sampler, 80, [&](const Image& image, sampler_value sampler) {
    return through(image, sampler, {any_step(), one_in(2) ? 0 : any_step()});
  });
}

TEST_P(RunReads, OnTheGeneralAndFlatRowPathsMatchTheReference) {
  sweep({17, 18}, 300, [&](const Image& image, sampler_value sampler) {
    return through(image, sampler, {any_step(), one_in(2) ? 0 : uniform(-1, 1)});
  });
}

TEST_P(RunReads, WithWholeStepsMatchTheReference) {
  sweep({17, 18}, 600, [&](const Image& image, sampler_value sampler) {
    return through(image, sampler, {whole_step(), one_in(2) ? 0 : whole_step()});
  });
}

TEST_P(RunReads, OneTexelAtATimeAlongARowMatchTheReference) {
  sweep({1, 9, 17, 18}, 500, [&](const Image& image, sampler_value sampler) {
    const bool copy = sampler < 16;
    Line run = through(image, sampler, {copy || one_in(2) ? 1.0f : -1.0f, 0});
    if (copy) run.step[0] = 1;
    if (sampler == 9) run.origin[0] = uniform(-6, 2) - static_cast<float>(run.start);
    return run;
  });
}

// The origin has more fractional bits than the coordinates, so a walked group and a read one
// differ.
TEST_P(RunReads, InStepsOfOneWalkTheRightGroupsBesideTheEdge) {
  const Image image({23, 3});
  for (int first = -6; first < 29; ++first) {
    for (int count = 4; count <= 32; count += 4) {
      for (const float y : {0.2f, 1.2f, 2.8f}) {
        for (const sampler_value sampler : {17, 18}) {
          check(image, sampler, {{0.6000001f, y}, {1, 0}, first, count});
          check(image, sampler, {{0.6000001f, y}, {-1, 0}, -first, count});
          if (HasFailure()) return;
        }
      }
    }
  }
}

TEST_P(RunReads, DriftOnceTheirIndicesAreTooLargeToBeExact) {
  const Image image({32, 2});
  for (const sampler_value sampler : {2, 16, 17, 18}) {
    check(image, sampler, {{2.25f - 0x1p21f, 1}, {0.125f, 0}, (1 << 24) - 7, 100});
    check(image, sampler, {{2.25f - 0x1p22f, 1}, {0.125f, 0}, (1 << 25) - 7, 100});
    check(image, sampler, {{20.25f + 0x1p21f, 1}, {0.125f, 0}, -(1 << 24) - 23, 100});
  }
}

// The drift stays when the indices come back: from this start on, the lanes of every group are
// i, i + 2, i + 4 and i + 4, and with this step lane 3 lies three columns past lane 0.
TEST_P(RunReads, KeepTheirDriftOnceTheIndicesAreSmallAgain) {
  if (sizeof(void*) == 4) return;  // The output takes 270 MB.
  const Image image({1024, 2});
  constexpr int32_t start = -(1 << 24) - 3;
  constexpr size_t count = (1 << 24) + 1800, groups = count / 4, checked = 500;
  std::vector<float> out(16 * groups);  // pixels, or the four planes one after the other

  Floats index;  // of the first group checked, added up as the run adds them
  for (int k = 0; k < 4; ++k) index[k] = static_cast<float>(start + k);
  for (size_t g = 0; g < groups - checked; ++g) {
    for (float& i : index) i += 4;
  }
  for (const sampler_value sampler : {16, 17, 18, 24, 25, 26}) {
    // Both sizes are powers of two, so normalized coordinates scale back to the same texels.
    const Floats unit = (sampler & 8) != 0 ? Floats{1.0f / 1024, 0.5f} : Floats{1, 1};
    const Floats origin = {5.3f * unit[0], 0.75f * unit[1]}, step = {0.6f * unit[0], 0};
    Colours expected;
    Floats at = index, x, y;
    for (size_t g = 0; g < checked; ++g) {
      for (int k = 0; k < 4; at[k++] += 4) {
        x[k] = origin[0] + step[0] * at[k];
        y[k] = origin[1] + step[1] * at[k];
      }
      for (const Floats& colour : reference::read4_2d({image, sampler, level}, x, y))
        expected.push_back(colour);
    }
    for (const Kind kind : kinds) {
      Call read_run = call();
      read_run.pointer(image.flat()).integer(static_cast<uint32_t>(start)).integer(count);
      for (int plane = 0; plane < (kind == Kind::pixels ? 1 : 4); ++plane)
        read_run.pointer(out.data() + 4 * groups * plane);
      read_run.vector(origin).vector(step).for_integer(entry(kind, sampler));
      const auto tail = [&] {
        Colours colours;
        for (size_t i = 4 * (groups - checked); i < 4 * groups; ++i) {
          Floats& colour = colours.emplace_back();
          for (int c = 0; c < 4; ++c)
            colour[c] = kind == Kind::pixels ? out[4 * i + c] : out[4 * groups * c + i];
        }
        return colours;
      };
      EXPECT_TRUE(gives(tail, expected)) << about(entry(kind, sampler), image);
    }
  }
}

TEST_P(RunReads, WithHostileArgumentsMatchTheReference) {
  const auto make = [&](const Image& image, sampler_value sampler) {
    Line run = through(image, sampler, {any_step(), one_in(2) ? 0 : any_step()});
    run.count %= 24;
    for (int axis = 0; axis < 2; ++axis) {
      if (one_in(5)) run.origin[axis] = hostile();
      if (one_in(3)) run.step[axis] = one_of({hostile(), hostile(), 1431655808.0f, -1e9f, 1.5e38f});
    }
    if (one_in(4))
      run.start =
          one_of({INT32_MAX - 5, INT32_MIN, (1 << 24) - 6, -(1 << 24) - 3, (1 << 23) - 8, -2});
    return run;
  };
  sweep(every_sampler, 60, make);
  sweep({1, 17, 18}, 600, make);
}

TEST_P(RunReads, GiveEachPixelItsOwnColourWhereIntegersWouldWrapOrFloatsRound) {
  const Image image({256, 8}), narrow({5, 2}), wide({8388611});
  const struct {
    const Image& image;
    std::vector<sampler_value> samplers;
    Line run;
  } cases[] = {
      {image, {17, 18}, {{0.5f, 0.5f}, {1431655808.0f, 0}, 0, 4}},
      {image, {17, 18}, {{0.5f, 0.5f}, {0, 1e9f}, 0, 4}},
      {image, {17, 18}, {{0.5f, 0.5f}, {1e9f, 0}, 0, 4}},
      {image, {17, 18}, {{0.5f, 0.5f}, {1024, 0}, 1 << 22, 4}},
      {image, {17, 18}, {{-8388608, 1.5f}, {2, 0}, 4194305, 8}},
      {image, {17, 18}, {{-3e9f, 3.5f}, {-1, -1}, 0, 8}},
      {image, {1}, {{0.5f, 0.5f}, {1, 0}, INT32_MAX - 1, 8}},
      {image, {1}, {{-0x1p26f, 0.5f}, {1, 0}, 1 << 26, 300}},
      {wide, {1}, {{0.5f, 0.5f}, {1, 0}, 8388603, 16}},
      {image, {1, 9}, {{0.5f, 0.5f}, {1, NAN}, 0, 8}},
      {image, {1, 9}, {{0.5f, 0.5f}, {NAN, 0}, 0, 8}},
      {image, {9}, {{0.5f, 1.5f}, {1, 0}, 0, 4}},
      {narrow, {16}, {{0.5f, 0.5f}, {1, 0}, 0, 5}},
  };
  for (const auto& c : cases) {
    for (const sampler_value sampler : c.samplers) {
      Colours expected;
      Floats index, x, y;
      for (int k = 0; k < 4; ++k)
        index[k] = static_cast<float>(static_cast<int32_t>(int64_t{c.run.start} + k));
      for (int made = 0; made < c.run.count; made += 4) {
        for (int k = 0; k < 4; index[k++] += 4) {
          x[k] = c.run.origin[0] + c.run.step[0] * index[k];
          y[k] = c.run.origin[1] + c.run.step[1] * index[k];
        }
        // These walks and general paths blend in the unit domain, as the 3D read does.
        for (const Floats& colour :
             reference::read4_3d({c.image, sampler, level}, x, y, {0.5f, 0.5f, 0.5f, 0.5f}))
          expected.push_back(colour);
      }
      for (const Kind kind : kinds) EXPECT_TRUE(reads(kind, sampler, c.image, c.run, expected));
    }
  }
}

TEST_P(RunReads, CopyTheSameColumnsInBothKindsWhereXRoundsUp) {
  const Image image({266, 1});
  for (const Line& run :
       {Line{{0.999977469f, 0.5f}, {1, 0}, 239, 31}, Line{{0.99999f, 0.5f}, {1, 0}, 250, 16}})
    check(image, 1, run);
}

TEST_P(RunReads, ReadTheGroupPastOneSideOfADiagonalWhoseCoordinatesRoundBackIn) {
  const Image image({16, 4});
  for (const Line& run :
       {Line{{0.5f, -15.500001f}, {0, 1}, 16, 12}, Line{{31.5f, -15.500001f}, {-1, 1}, 16, 12},
        Line{{0.5f, -4194303.75f}, {0, 1}, 4194304, 12}})
    check(image, 17, run);
}

// Taking the half texel off a coordinate within a float step or two of a boundary may land on it:
// y = -0.49999997 has both rows at -1. Every path must see that as its taps do, and load nothing
// beyond the image, whatever the step. The edges of the image are the nearest filter's boundaries.
TEST_P(RunReads, BesideHalfTexelBoundariesMatchTheReference) {
  const Image images[] = {Image({13, 2}, Fence::before), Image({4, 7}, Fence::odd),
                          Image({1, 1}, Fence::after)};
  const std::array<float, 2> steps[] = {{1, 0}, {-1, 0}, {2, 0},  {-2, 0},     {0, 1},      {0, -2},
                                        {0, 0}, {1, 1},  {-1, 2}, {0.375f, 0}, {0, -0.375f}};
  for (const Image& image : images) {
    const float size[] = {static_cast<float>(image.size.width),
                          static_cast<float>(image.size.height)};
    for (int axis = 0; axis < 2; ++axis) {
      for (const float boundary :
           {-0.5f, 0.0f, 0.5f, size[axis] - 0.5f, size[axis], size[axis] + 0.5f}) {
        for (const sampler_value sampler : {1, 2, 9, 10, 17, 18, 25, 26}) {
          const float unit[] = {(sampler & 8) != 0 ? 1 / size[0] : 1,
                                (sampler & 8) != 0 ? 1 / size[1] : 1};
          for (int nudge = -2; nudge <= 2; ++nudge) {
            std::array<float, 2> origin = {(0.5f * size[0] + 0.25f) * unit[0],
                                           (0.5f * size[1] + 0.25f) * unit[1]};
            origin[axis] = boundary * unit[axis];
            for (int k = 0; k < std::abs(nudge); ++k)
              origin[axis] = std::nextafter(origin[axis], nudge < 0 ? -inf : inf);
            for (const auto& step : steps) {
              for (const int32_t start : {-6, 0})
                check(image, sampler, {origin, {step[0] * unit[0], step[1] * unit[1]}, start, 13});
              if (HasFailure()) return;
            }
          }
        }
      }
    }
  }
}

// Runs that look all border and are not quite. At y = -0.49999997 both rows are -1 for the taps,
// though not for a test of y itself. And from this start on the lanes of a group are at i, i + 2,
// i + 4 and i + 4, so that the last pixel asked for is sampled half a texel nearer the image than
// its own index would put it, and inside.
TEST_P(RunReads, FillOnlyWhatTheyReallySampleOutside) {
  const Image single_row({70, 1}, Fence::before), pair({13, 2}, Fence::before),
      tall({11, 41}, Fence::before), small({4, 2}, Fence::before);
  constexpr int32_t drifting = -(1 << 24) - 3;
  const struct {
    const Image& image;
    Line run;
  } cases[] = {
      {single_row, {{67.25f, -0.49999997f}, {-1, 0}, 0, 109}},
      {pair, {{0.5f, -0.49999997f}, {1, 0}, 0, 109}},
      {tall, {{4, -0.49999997f}, {-1, 0}, 0, 109}},
      {small, {{8388606, 0.5f}, {0.5f, 0}, drifting, 7}},
      {small, {{4 - 8388606, 0.5f}, {-0.5f, 0}, drifting, 7}},
      {small, {{1.5f, 8388606}, {0, 0.5f}, drifting, 7}},
      {small, {{1.5f, 2 - 8388606}, {0, -0.5f}, drifting, 7}},
  };
  for (const auto& c : cases) {
    for (const sampler_value sampler : {17, 18}) check(c.image, sampler, c.run);
  }
}

TEST_P(RunReads, ReachRowsBeyondFourGibibytes) {
  if (sizeof(void*) == 4) return;
  const Image image({40, 6}, Fence::after, size_t{3} << 30);
  for (int round = 0; round < 1200 && !HasFailure(); ++round) {
    const auto sampler = one_of<sampler_value>({1, 2, 17, 18, 27});
    check(image, sampler, through(image, sampler, {any_step(), one_of({0.0f, 1.0f, -1.0f, 0.1f})}));
  }
}

TEST_P(RunReads, WriteNothingForACountThatWrapsToNoGroups) {
  const Image image({4, 4});
  for (const sampler_value sampler : float_samplers) {
    for (const Kind kind : kinds)
      EXPECT_TRUE(gives(
          [&] {
            return read(kind, sampler, image, {{1, 1}, {1, 0}, 0, 0}, SIZE_MAX - 2);
          },
          {}));
  }
}

}  // namespace
