/*
 * Calls wide read entries through their typed pointers, in the namespace that CALLER names, so the
 * compiler chooses how vectors are passed.
 */
#include "typed_calls.h"

using namespace unorm8_bgr1;

void CALLER::typed_calls(const FunctionTable& table, const image_desc* image, const float* x,
                         const float* y, const float* z, float* out) {
  const f32x4 a = {x[0], x[1], x[2], x[3]}, b = {y[0], y[1], y[2], y[3]},
              c = {z[0], z[1], z[2], z[3]};
  const f32x16 fours[] = {table.read4_2d_ff.slots[18].entry(image, a, b),
                          table.read4_3d_ff.slots[18].entry(image, a, b, c)};
  __builtin_memcpy(out, fours, sizeof fours);
#ifdef __x86_64__
  // This result follows two of 16 floats, so `out` needs 64 floats here and 32 otherwise.
  const f32x32 eight = table.read8_2d_ff.slots[18].entry(
      image, __builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7),
      __builtin_shufflevector(b, c, 0, 1, 2, 3, 4, 5, 6, 7));
  __builtin_memcpy(out + 32, &eight, sizeof eight);
#endif
}
