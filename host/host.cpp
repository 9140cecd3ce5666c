/*
 * Supplies what the library expects of its host: constants, image descriptors and the tables of a
 * level. Tables are found by symbol name in a shared library that stays loaded. load_tables does
 * not check the processor, so a caller must ask `supported` or best_level before calling an entry.
 */
#include "host.h"

#include <dlfcn.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace host {
namespace {

template <class Block>
const Block& shared_block() {
  // Made on first use and kept until the program ends, because descriptors point to it. Fields
  // that set_constants leaves alone are zero.
  static const Block block = [] {
    Block made = {};
    set_constants(made);
    return made;
  }();
  return block;
}

template <class Table>
const Table* find_table(void* library, const std::string& name) {
  const void* table = dlsym(library, name.c_str());
  if (table == nullptr) throw std::runtime_error(dlerror());
  return static_cast<const Table*>(table);
}

}  // namespace

const char* name_of(Level level) {
  // Indexed by Level, so the order must follow the enum. The names also complete the symbols, as
  // in __FunctionTable_SSE41.
  constexpr const char* names[] = {"SSE3", "SSE41", "AVX10"};
  return names[level];
}

bool supported(Level level) {
  if (level == SSE3) return __builtin_cpu_supports("sse3");
  if (level == SSE41) return __builtin_cpu_supports("sse4.1");
  return __builtin_cpu_supports("avx");
}

Level best_level() {
  // Goes from newest to oldest, so the first supported level is the best.
  for (const Level level : {AVX10, SSE41, SSE3}) {
    if (supported(level)) return level;
  }
  throw std::runtime_error("this processor lacks SSE3");
}

Tables load_tables(const char* library, Level level) {
  void* handle = dlopen(library, RTLD_NOW);
  if (handle == nullptr) throw std::runtime_error(dlerror());
  const std::string suffix = name_of(level);
  return {find_table<FunctionTable>(handle, "__FunctionTable_" + suffix),
          find_table<FunctionTableTransposed>(handle, "__FunctionTableTransposed_" + suffix)};
}

void set_constants(read_const_block& block) {
  block.channel_scale = f32x4{} + 1.0f / 255;
  block.byte_mask = i32x4{} + 0xFF;
  block.half_texel = f32x4{} + 0.5f;
  block.alpha_one = f32x4{} + 1.0f;
  // From 2^23 on, a float has no fraction bits left.
  block.rint_limit = f32x4{} + 0x1p23f;
  // For k = 1 the lanes end in the bytes 1, 5, 9 and 13, the places of byte 1 in four texels of
  // four bytes. Their upper bytes are 0xFF.
  for (uint32_t k = 0; k < 4; ++k) block.channel_shuffle[k] = u32x4{0, 4, 8, 12} + (0xFFFFFF00 + k);
  block.lane_ramp = i32x4{0, 1, 2, 3};
  block.group_step = f32x4{} + 4.0f;
}

void set_constants(write_const_block& block) {
  block.write_scale = f32x4{} + 255.0f;
  block.write_limit = f32x4{} + 1.0f;
  // Every bit but the sign bit of a float.
  block.abs_mask = i32x4{} + INT32_MAX;
}

image_desc describe(void* texels, Size size, size_t row_pitch, size_t slice_pitch) {
  // The fourth size of 1 gives a last index of 0 and a float size of 1, so dividing by float_size
  // leaves that lane unchanged.
  const i32x4 sizes = {size.width, size.height, size.depth, 1};
  return {.last_index = sizes - 1,
          .float_size = __builtin_convertvector(sizes, f32x4),
          .row_pitch = row_pitch,
          .slice_pitch = slice_pitch,
          .texel_data = texels,
          .read_consts = &shared_block<read_const_block>().base,
          .write_consts = &shared_block<write_const_block>().base};
}

}  // namespace host
