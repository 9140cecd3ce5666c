/*
 * Supplies what the tests share: exact comparison of results, readable failure messages, loading
 * of the tables for a level, and random coordinates that favour awkward places. Calls are passed
 * to gives as functions, so that exceptions thrown while they run become test failures.
 */
#include "support/fixture.h"

#include <dlfcn.h>

#include <bit>
#include <cfloat>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// There is no tolerance, and 0 differs from -0. Any two NaNs match, whatever their sign or
// payload.
bool same_bits(const Floats& a, const Floats& b) {
  for (int k = 0; k < 4; ++k) {
    const bool both_nan = std::isnan(a[k]) && std::isnan(b[k]);
    if (!both_nan && std::bit_cast<uint32_t>(a[k]) != std::bit_cast<uint32_t>(b[k])) return false;
  }
  return true;
}

/// From the listing of the library's symbol table that the build makes.
std::map<uintptr_t, std::string> read_symbols() {
  std::map<uintptr_t, std::string> symbols;
  // If the listing cannot be opened, the map stays empty and failures are merely reported without
  // a symbol name. Where names share an offset, the last one wins.
  std::ifstream listing(SYMBOLS_PATH);
  uintptr_t offset = 0;
  std::string type, name;
  while (listing >> std::hex >> offset >> type >> name) symbols[offset] = name;
  return symbols;
}

}  // namespace

std::array<Floats, 4> transposed(const std::array<Floats, 4>& rows) {
  std::array<Floats, 4> columns;
  for (int i = 0; i < 4; ++i) columns[i] = {rows[0][i], rows[1][i], rows[2][i], rows[3][i]};
  return columns;
}

std::string text(const Floats& lanes) {
  std::ostringstream out;
  // Nine significant digits are enough to tell any two different floats apart.
  out.precision(9);
  out << '(' << lanes[0] << ", " << lanes[1] << ", " << lanes[2] << ", " << lanes[3] << ')';
  return out.str();
}

testing::AssertionResult gives(const std::function<Colours()>& actual, const Colours& expected) {
  Colours colours;
  try {
    colours = actual();
  } catch (const std::runtime_error& error) {
    return testing::AssertionFailure() << error.what();
  }
  if (colours.size() != expected.size()) return testing::AssertionFailure() << "wrong pixel count";
  for (size_t k = 0; k < expected.size(); ++k) {
    if (!same_bits(colours[k], expected[k])) {
      return testing::AssertionFailure()
             << "pixel " << k << " is " << text(colours[k]) << ", not " << text(expected[k]);
    }
  }
  return testing::AssertionSuccess();
}

std::string symbol_at(const void* address) {
  static const auto symbols = read_symbols();
  Dl_info library;
  if (dladdr(address, &library) == 0) return "";
  // The listing holds offsets, so the load address is subtracted. Only the exact start of a symbol
  // matches.
  const auto found = symbols.find(reinterpret_cast<uintptr_t>(address) -
                                  reinterpret_cast<uintptr_t>(library.dli_fbase));
  return found == symbols.end() ? "" : found->second;
}

void AtLevel::SetUp() {
  // A skip in SetUp also keeps the test body from running, so the tables are not used unloaded.
  if (!supported(level)) GTEST_SKIP() << "this processor lacks " << name_of(level);
  tables = load_tables(LIBRARY_PATH, level);
}

std::string AtLevel::about(const void* entry, const Image& image) const {
  std::ostringstream out;
  out << symbol_at(entry) << " on " << image;
  return out.str();
}

float AtLevel::uniform(float low, float high) {
  // A 32-bit draw keeps its top 24 bits, which a float holds exactly, giving a fraction from 0 to
  // 1 - 2^-24.
  return low + (high - low) * static_cast<float>(random_() >> 8) * 0x1p-24f;
}

float AtLevel::hostile() {
  const float magnitude =
      one_of({NAN, inf, inf, FLT_MAX, 1e30f, 5e9f, 3e9f, 0x1p32f, 0x1p31f, 0x1p31f - 128, 0x1p24f,
              0x1p23f + 1, 0x1p23f - 0.5f, 0x1p-24f, 0x1p-25f, 1e-9f, FLT_TRUE_MIN, 0.0f});
  return one_in(2) ? magnitude : -magnitude;
}

float AtLevel::coordinate(sampler_value sampler, int size) {
  if (one_in(12)) return hostile();
  const auto extent = static_cast<float>(size);
  // Hits texel edges and centres, where rounding decides: a size of 4 gives -1.5 to 5.5 in steps
  // of 0.5. The next candidate lies one float to either side.
  const float half_texels = 0.5f * static_cast<float>(between(-3, 2 * size + 3));
  const float texels =
      one_of({half_texels, std::nextafter(half_texels, one_of({-inf, inf})), uniform(0, extent),
              uniform(0, extent), uniform(-2 * extent, 3 * extent)});
  // Bit 8 selects normalised coordinates, so 2.5 texels of 4 become 0.625.
  return (sampler & 8) != 0 ? texels / extent : texels;
}
