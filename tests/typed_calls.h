// Calls whose convention depends on how the caller is compiled, built with and without AVX.
#pragma once

#include "unorm8_bgr1/tables.h"

/// Stores, through sampler 18, the four pixels at (x, y) and the four at (x, y, z); in the 64-bit
/// build then also the eight at (x, y) and (y, z).
using TypedCalls = void(const unorm8_bgr1::FunctionTable& table,
                        const unorm8_bgr1::image_desc* image, const float* x, const float* y,
                        const float* z, float* out);

namespace sse {
TypedCalls typed_calls;
}
namespace avx {
TypedCalls typed_calls;
}
