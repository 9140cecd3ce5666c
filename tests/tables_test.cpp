// Which function stands in each slot, by its name in the symbol table.
#include <csignal>
#include <map>
#include <set>
#include <sstream>

#include "support/fixture.h"

namespace {

// Names stand in slot order, because the test compares by index. A read field fills 256 slots, one
// for each sampler value, and any other field one: here 4 * 256 + 3 = 1027 slots.
constexpr const char* pixel_fields =
    "read4_2d_ff read4_3d_ff write4_2d_fi read_array_2d_ff write_array_2d_fi read8_2d_ff "
    "write8_2d_fi";
constexpr const char* transposed_fields =
    "read_1d_ff read_2d_fi read_2d_ff read4_2d_ff read_3d_fi read_3d_ff read4_3d_ff read_1d_arr_ff "
    "read_2d_arr_fi read_2d_arr_ff write_2d_fi write4_2d_fi write_3d_fi read_array_2d_ff "
    "write_array_2d_fi read_2d_ii read_2d_if read_3d_ii read_3d_if read_2d_arr_ii read_2d_arr_if "
    "write_2d_ii write_3d_ii read_2d_ui read_2d_uf read_3d_ui read_3d_uf read_2d_arr_ui "
    "read_2d_arr_uf write_2d_ui write_3d_ui convert_pixel read8_2d_ff write8_2d_fi "
    "write8_array_2d_fi";
const std::string handler_prefix = "__illegal_sampler_mode__";

// Names the rule that a sampler value breaks for a field, or returns "" if it breaks none. Bits 0
// to 2 choose the addressing, bit 3 normalized coordinates, and the higher bits the filters. A
// value can break several rules and the first listed wins, so their order matters: value 3 with
// integer coordinates gives the integer rule on clamp_repeat, not the later one that asks for
// normalized coordinates.
std::string broken_rule(const std::string& field, int value) {
  const int address = value & 7;
  // int_result is set only for names such as read_2d_if and read_2d_uf. With integer coordinates
  // an earlier rule already rejects linear filtering.
  const bool int_coords = field.ends_with("i"), int_result = !int_coords && !field.ends_with("ff");
  const std::pair<bool, const char*> rules[] = {
      {value >= 192, "unknown_mip_mode"},
      {value >= 128, "anisotropic_mip_filtering_is_not_a_feature_of_OpenCL_1_0"},
      {value >= 64, "linear_mip_filtering_is_not_a_feature_of_OpenCL_1_0"},
      {value >= 48, "unknown_filter_mode"},
      {value >= 32, "anisotropic_filtering_is_not_a_feature_of_OpenCL_1_0"},
      {address >= 5, "unknown_address_mode"},
      {int_coords && address == 3, "integer_coords_may_not_use_clamp_repeat"},
      {int_coords && address == 4, "integer_coords_may_not_use_clamp_mirrored_repeat"},
      {int_coords && (value & 8) != 0, "integer_coords_may_not_use_normalized_coords"},
      {int_coords && value >= 16, "integer_coords_must_use_nearest_filter_mode"},
      {int_result && value >= 16, "read_imagei_and_read_imageu_must_use_nearest_filter_mode"},
      {value % 16 == 3, "clamp_repeat_must_use_normalized_coords"},
      {value % 16 == 4, "clamp_mirrored_repeat_must_use_normalized_coords"},
  };
  for (const auto& [broken, rule] : rules) {
    if (broken) return rule;
  }
  return "";
}

std::string name_in_block(std::string field, int value, const std::string& suffix) {
  const char* const addresses[] = {"_clamp_none", "_clamp", "_clamp_edge", "_clamp_repeat",
                                   "_clamp_mirrored_repeat"};
  // Past this return the value is below 32 and its address at most 4, which keeps the lookup in
  // `addresses` within bounds.
  if (const std::string rule = broken_rule(field, value); !rule.empty())
    return handler_prefix + rule;
  // One-dimensional reads are expected to share the 2D function, except for linear filtering with
  // _clamp: 17, or 25 when normalized.
  if (field.starts_with("read_1d") && value != 17 && value != 25) field[5] = '2';
  if (field.ends_with("f")) {
    field += (value & 8) != 0 ? "_normalized" : "_unnormalized";
    field += value >= 16 ? "_linear" : "_nearest";
  }
  // For read_2d_ff, value 18 is 16 + 2 and gives __read_2d_ff_unnormalized_linear_clamp_edge
  // before the suffix.
  return "__" + field + addresses[value & 7] + suffix;
}

std::vector<std::string> expected_names(const char* fields, const std::string& suffix) {
  std::vector<std::string> names;
  std::istringstream list(fields);
  for (std::string field; list >> field;) {
    if (field.starts_with("read")) {
      for (int value = 0; value < 256; ++value)
        names.push_back(name_in_block(field, value, suffix));
    } else {
      names.push_back("__" +
                      field.append(field.starts_with("write") ? "_clamp_none" : "").append(suffix));
    }
  }
  return names;
}

template <class Table>
std::vector<const void*> slots_of(const Table* table) {
  // Holds only while a table consists of nothing but pointers, without padding.
  const auto* first = reinterpret_cast<const void* const*>(table);
  return std::vector<const void*>(first, first + sizeof(Table) / sizeof(void*));
}

class TableSlots : public AtLevel {};
SUITE_FOR_EACH_LEVEL(TableSlots);

TEST_P(TableSlots, HoldTheFunctionThatTheirFieldAndSamplerName) {
  const std::string suffix = std::string("_unorm8_bgr1_") + name_of(level);
  const auto check = [](const std::vector<const void*>& slots,
                        const std::vector<std::string>& names) {
    // Must come first, as the loop indexes `names` by slot. A failure leaves only this lambda, so
    // the other table is still checked.
    ASSERT_EQ(slots.size(), names.size());
    std::map<const void*, std::string> seen;
    for (size_t k = 0; k < slots.size(); ++k) {
      // Many slots hold the same function, so each address is looked up once.
      if (!seen.contains(slots[k])) seen[slots[k]] = symbol_at(slots[k]);
      ASSERT_EQ(seen[slots[k]], names[k]) << "slot " << k;
    }
  };
  check(slots_of(tables.pixels), expected_names(pixel_fields, suffix));
  check(slots_of(tables.transposed), expected_names(transposed_fields, "_transposed" + suffix));
}

TEST_P(TableSlots, ShareNoFunctionWithAnotherTable) {
  std::map<const void*, const void*> owner;
  for (const Level other : levels) {
    const Tables pair = load_tables(LIBRARY_PATH, other);
    // emplace keeps an existing entry, so the comparison is with the table that first held the
    // function. Repeats within one table pass.
    for (const void* function : slots_of(pair.pixels))
      ASSERT_EQ(owner.emplace(function, pair.pixels).first->second, pair.pixels)
          << symbol_at(function);
    for (const void* function : slots_of(pair.transposed))
      ASSERT_EQ(owner.emplace(function, pair.transposed).first->second, pair.transposed)
          << symbol_at(function);
  }
}

TEST_P(TableSlots, OfForbiddenSamplersTrapAtTheFirstInstructionOfTheirHandler) {
  std::set<const void*> functions;
  for (const auto& slots : {slots_of(tables.pixels), slots_of(tables.transposed)})
    functions.insert(slots.begin(), slots.end());
  int handlers = 0;
  for (const void* function : functions) {
    if (!symbol_at(function).starts_with(handler_prefix)) continue;
    ++handlers;
    try {
      call().for_integer(function);
      ADD_FAILURE() << symbol_at(function) << " returned";
    } catch (const Fault& fault) {
      EXPECT_EQ(fault.signal, SIGILL);
      EXPECT_EQ(fault.address, reinterpret_cast<uintptr_t>(function));
    }
  }
  // The pixel table has only float coordinates and results, so the five integer rules cannot arise
  // there and 8 of the 13 remain.
  EXPECT_EQ(handlers, 8 + 13);
}

TEST_P(TableSlots, CannotBeWritten) {
  const Floats colour = {};
  for (const void* table :
       {static_cast<const void*>(tables.pixels), static_cast<const void*>(tables.transposed)}) {
    const Image image({1});
    Call store = call();
    // convert_pixel stores its result through the second pointer, here the table itself, so the
    // store has to fault.
    store.pointer(&colour).pointer(table).pointer(image.flat()->write_consts);
    EXPECT_THROW(store.for_integer(code(tables.transposed->convert_pixel)), Fault);
  }
}

}  // namespace
