// Built with the flags that pkg-config gives, by any compiler. Only Clang may call a four-wide
// read, so with FOUR_WIDE this must not compile under GCC.
#include <unorm8_bgr1/tables.h>

using namespace unorm8_bgr1;

int read_run(const image_desc* image, pixel* out) {
  return __FunctionTable_SSE3.read_array_2d_ff[18](image, 0, 4, out, f32x4{0.5f, 0.5f},
                                                   f32x4{1, 0});
}

#ifdef FOUR_WIDE
void read_four(const image_desc* image) {
  __FunctionTable_SSE3.read4_2d_ff[18](image, f32x4{0.5f, 0.5f}, f32x4{0.5f, 0.5f});
}
#endif

int main() { return __FunctionTable_SSE3.read_array_2d_ff[18].entry == nullptr; }
