// The illegal-sampler handlers, and the rule that fills a block of slots.
#pragma once

#include "frame/sampler.h"
#include "unorm8_bgr1/tables.h"

namespace unorm8_bgr1 {
namespace {

// The name in a backtrace is a handler's only report, so each keeps an address of its own.
#define HANDLER(rule)                                       \
  inline void rule() asm("__illegal_sampler_mode__" #rule); \
  [[gnu::naked]] inline void rule() { asm("ud2"); }

HANDLER(linear_mip_filtering_is_not_a_feature_of_OpenCL_1_0)
HANDLER(anisotropic_mip_filtering_is_not_a_feature_of_OpenCL_1_0)
HANDLER(unknown_mip_mode)
HANDLER(anisotropic_filtering_is_not_a_feature_of_OpenCL_1_0)
HANDLER(unknown_filter_mode)
HANDLER(unknown_address_mode)
HANDLER(clamp_repeat_must_use_normalized_coords)
HANDLER(clamp_mirrored_repeat_must_use_normalized_coords)
HANDLER(integer_coords_may_not_use_clamp_repeat)
HANDLER(integer_coords_may_not_use_clamp_mirrored_repeat)
HANDLER(integer_coords_may_not_use_normalized_coords)
HANDLER(integer_coords_must_use_nearest_filter_mode)
HANDLER(read_imagei_and_read_imageu_must_use_nearest_filter_mode)

#undef HANDLER

using Handler = void (*)();

// The three kinds of block. Each gives the handler of the first rule that a sampler breaks, or
// null if it breaks none.

constexpr Handler float_block(Sampler s) {
  if (s.coords == normalized) return nullptr;
  if (s.address == clamp_repeat) return clamp_repeat_must_use_normalized_coords;
  if (s.address == clamp_mirrored_repeat) return clamp_mirrored_repeat_must_use_normalized_coords;
  return nullptr;
}

constexpr Handler int_coord_block(Sampler s) {
  if (s.address == clamp_repeat) return integer_coords_may_not_use_clamp_repeat;
  if (s.address == clamp_mirrored_repeat) return integer_coords_may_not_use_clamp_mirrored_repeat;
  if (s.coords == normalized) return integer_coords_may_not_use_normalized_coords;
  if (s.filter == linear) return integer_coords_must_use_nearest_filter_mode;
  return nullptr;
}

constexpr Handler int_result_block(Sampler s) {
  if (s.filter == linear) return read_imagei_and_read_imageu_must_use_nearest_filter_mode;
  return float_block(s);
}

/// The rules of every block come before those of its kind.
constexpr Handler broken_rule(int value, Handler (*kind)(Sampler)) {
  const int mip = value >> 6;
  const Sampler s = {normalized_coords(value >> 3 & 1), filter_mode(value >> 4 & 3),
                     address_mode(value & 7)};
  if (mip == mip_linear) return linear_mip_filtering_is_not_a_feature_of_OpenCL_1_0;
  if (mip == mip_anisotropic) return anisotropic_mip_filtering_is_not_a_feature_of_OpenCL_1_0;
  if (mip != mip_none) return unknown_mip_mode;
  if (s.filter == anisotropic) return anisotropic_filtering_is_not_a_feature_of_OpenCL_1_0;
  if (s.filter > anisotropic) return unknown_filter_mode;
  if (s.address > clamp_mirrored_repeat) return unknown_address_mode;
  return kind(s);
}

/// `entries` are those of the kind's legal samplers, by rising sampler value.
template <class Entry, int count>
consteval block<Entry> fill_block(Handler (*kind)(Sampler), Entry* const (&entries)[count]) {
  block<Entry> filled = {};
  int next = 0;
  for (int value = 0; value < 256; ++value) {
    if (const Handler handler = broken_rule(value, kind))
      filled.slots[value] = {.handler = handler};
    else filled.slots[value] = {.entry = entries[next++]};
  }
  return filled;
}

}  // namespace
}  // namespace unorm8_bgr1
