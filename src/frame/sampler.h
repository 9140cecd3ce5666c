// A sampler as a compile-time parameter of the reads.
#pragma once

#include "unorm8_bgr1/sampler_value.h"

namespace unorm8_bgr1 {
namespace {

struct Sampler {
  normalized_coords coords;
  filter_mode filter;
  address_mode address;
};

}  // namespace
}  // namespace unorm8_bgr1
