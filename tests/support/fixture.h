// What every test starts from: the tables of one level, seeded input, and comparison by bits.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/call.h"
#include "support/fenced.h"

using Colours = std::vector<Floats>;

inline constexpr float inf = INFINITY;

enum class Kind { pixels, transposed };
inline constexpr Kind kinds[] = {Kind::pixels, Kind::transposed};

template <class Entry>
const void* code(Entry* entry) {
  return reinterpret_cast<const void*>(entry);
}
template <class Entry>
const void* code(const slot<Entry>& held) {
  return code(held.entry);
}

std::array<Floats, 4> transposed(const std::array<Floats, 4>& rows);

/// Compares bit for bit, except that any NaN equals any other. A fault in `actual` is a failure.
testing::AssertionResult gives(const std::function<Colours()>& actual, const Colours& expected);

/// With enough digits to reproduce each float.
std::string text(const Floats& lanes);

class AtLevel : public testing::TestWithParam<Level> {
 protected:
  void SetUp() override;

  Call call() const { return Call(level); }

  /// Names the entry in a slot, and the image.
  std::string about(const void* entry, const Image& image) const;

  int between(int low, int high) { return low + static_cast<int>(random_() % (high - low + 1U)); }
  float uniform(float low, float high);
  bool one_in(int n) { return between(1, n) == 1; }
  template <class T>
  T one_of(std::initializer_list<T> values) {
    return values.begin()[between(0, static_cast<int>(values.size()) - 1)];
  }

  /// NaN, infinities, and values at the limits of floats and of int32.
  float hostile();

  /// For an axis of `size` texels: centres, edges, inside, outside, and now and then hostile.
  float coordinate(sampler_value sampler, int size);

  Level level = GetParam();
  Tables tables = {};

 private:
  std::mt19937 random_{20240229};
};

/// The name of the function or table at an address in the library, or "".
std::string symbol_at(const void* address);

/// Declares a suite whose tests run once for each level.
#define SUITE_FOR_EACH_LEVEL(Suite)                            \
  INSTANTIATE_TEST_SUITE_P(, Suite, testing::ValuesIn(levels), \
                           [](const auto& each) { return name_of(each.param); })
