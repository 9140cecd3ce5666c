// Spells the names of entries. The file that includes this defines KIND_SUFFIX, and the build
// defines LEVEL.
#pragma once

#include "frame/handlers.h"
#include "frame/sampler.h"

#define QUOTE_(text) #text
#define QUOTE(text) QUOTE_(text)
#define PASTE_(a, b) a##b
#define PASTE(a, b) PASTE_(a, b)

#define ENTRY_NAME(stem) "__" #stem KIND_SUFFIX "_unorm8_bgr1_" QUOTE(LEVEL)

/// Defines the function `stem`, under its full name in the symbol table. The last argument is its
/// body.
#define ENTRY(stem, Result, parameters, ...)                  \
  [[gnu::used]] Result stem parameters asm(ENTRY_NAME(stem)); \
  Result stem parameters { __VA_ARGS__; }

// The legal samplers of each kind of block, by rising value. `each` gets a member's stem, its
// sampler's three fields, and the remaining arguments.

#define MEMBER(each, family, coords, filter, address, ...) \
  each(family##_##coords##_##filter##_##address, coords, filter, address, __VA_ARGS__)

#define MEMBERS_WITH_FILTER(each, family, filter, ...)                \
  MEMBER(each, family, unnormalized, filter, clamp_none, __VA_ARGS__) \
  MEMBER(each, family, unnormalized, filter, clamp, __VA_ARGS__)      \
  MEMBER(each, family, unnormalized, filter, clamp_edge, __VA_ARGS__) \
  MEMBER(each, family, normalized, filter, clamp_none, __VA_ARGS__)   \
  MEMBER(each, family, normalized, filter, clamp, __VA_ARGS__)        \
  MEMBER(each, family, normalized, filter, clamp_edge, __VA_ARGS__)   \
  MEMBER(each, family, normalized, filter, clamp_repeat, __VA_ARGS__) \
  MEMBER(each, family, normalized, filter, clamp_mirrored_repeat, __VA_ARGS__)

#define MEMBERS_OF_int_result_block(each, family, ...) \
  MEMBERS_WITH_FILTER(each, family, nearest, __VA_ARGS__)

#define MEMBERS_OF_float_block(each, family, ...)         \
  MEMBERS_WITH_FILTER(each, family, nearest, __VA_ARGS__) \
  MEMBERS_WITH_FILTER(each, family, linear, __VA_ARGS__)

// clang-format off
#define MEMBERS_OF_int_coord_block(each, family, ...)                       \
  each(family##_clamp_none, unnormalized, nearest, clamp_none, __VA_ARGS__) \
  each(family##_clamp, unnormalized, nearest, clamp, __VA_ARGS__)           \
  each(family##_clamp_edge, unnormalized, nearest, clamp_edge, __VA_ARGS__)
// clang-format on

#define DEFINE_MEMBER(stem, coords, filter, address, define, Result, parameters, ...)     \
  define(stem, Result, parameters, constexpr Sampler sampler = {coords, filter, address}; \
         __VA_ARGS__)

#define LIST_MEMBER(stem, ...) stem,

/// Defines an entry for every legal sampler of `kind` by way of the macro `define`, and the block
/// `family` that holds them. The body knows its entry's sampler as `sampler`.
// clang-format off
#define FAMILY_OF(define, family, kind, Result, parameters, ...)                    \
  MEMBERS_OF_##kind(DEFINE_MEMBER, family, define, Result, parameters, __VA_ARGS__) \
  constexpr auto family = fill_block(kind, {MEMBERS_OF_##kind(LIST_MEMBER, family, )});
// clang-format on

#define FAMILY(...) FAMILY_OF(ENTRY, __VA_ARGS__)
