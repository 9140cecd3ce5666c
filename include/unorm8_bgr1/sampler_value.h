// The eight bits that choose a slot in a block of a table.
#pragma once

#include <stdint.h>

namespace unorm8_bgr1 {

/// Bits 0-2: `address_mode`. Bit 3: `normalized_coords`. Bits 4-5: `filter_mode`.
/// Bits 6-7: `mip_filter_mode`.
using sampler_value = uint8_t;

enum address_mode : uint8_t {
  clamp_none,             ///< Float coordinates: as `clamp_edge`. Integer coordinates: unchecked.
  clamp,                  ///< Outside the image lies the border colour, (0, 0, 0, 0).
  clamp_edge,             ///< Outside the image lies its nearest texel.
  clamp_repeat,           ///< Normalized coordinates only.
  clamp_mirrored_repeat,  ///< Normalized coordinates only.
};

/// Normalized coordinates span the image from 0 to 1; unnormalized ones count texels.
enum normalized_coords : uint8_t { unnormalized, normalized };

/// No entry filters anisotropically.
enum filter_mode : uint8_t { nearest, linear, anisotropic };

/// Only `mip_none` is legal.
enum mip_filter_mode : uint8_t { mip_none, mip_linear, mip_anisotropic };

constexpr sampler_value make_sampler(normalized_coords coords, filter_mode filter,
                                     address_mode address, mip_filter_mode mip = mip_none) {
  return static_cast<sampler_value>(address | coords << 3 | filter << 4 | mip << 6);
}

}  // namespace unorm8_bgr1
