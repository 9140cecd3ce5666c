/*
 * Builds memory in which a stray access faults, by reserving inaccessible address space and
 * opening only the pages in use. Images put each row against a closed page and fill it with
 * repeatable pseudo-random texels, then describe it twice, with and without a usable third axis.
 * Small buffers come from four fixed slots that end at a closed page.
 */
#include "support/fenced.h"

#include <sys/mman.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

constexpr size_t page = 4096;

size_t whole_pages(size_t size) { return (size + page - 1) / page * page; }

// Keeps one static block for each type and fills it with junk before the constants are set, so
// whatever set_constants does not write stays junk. The pointer remains valid for the whole run.
template <class Block>
const void* block_among_junk() {
  static Block block;
  std::memset(&block, 0xCD, sizeof block);
  set_constants(block);
  return &block.base;
}

// Writes whole 4-byte words, so the size must be a multiple of 4. The state carries on from row to
// row, which keeps rows from repeating one another.
void scramble(uint8_t* bytes, size_t size, uint64_t& state) {
  for (size_t i = 0; i < size; i += 4) {
    state = state * 6364136223846793005U + 1442695040888963407U;
    const auto word = static_cast<uint32_t>(state >> 32);
    std::memcpy(bytes + i, &word, 4);
  }
}

}  // namespace

Reservation::Reservation(size_t size) : size_(size) {
  void* base = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (base == MAP_FAILED) throw std::runtime_error("mmap failed");
  base_ = static_cast<uint8_t*>(base);
}

Reservation::~Reservation() { munmap(base_, size_); }

uint8_t* Reservation::open(size_t offset, size_t size) {
  // Protection works on whole pages, so the range is widened: offset 5000 with size 100 opens
  // bytes 4096 to 8191. A stray access within those pages goes unnoticed.
  const size_t first = offset / page * page;
  if (mprotect(base_ + first, whole_pages(offset + size) - first, PROT_READ | PROT_WRITE) != 0)
    throw std::runtime_error("mprotect failed");
  return base_ + offset;
}

uint8_t* fenced_bytes(int slot, size_t size) {
  constexpr size_t room = 16 * page;
  static Reservation memory(4 * (room + page));
  static uint8_t* const slots[] = {memory.open(0, room), memory.open(room + page, room),
                                   memory.open(2 * (room + page), room),
                                   memory.open(3 * (room + page), room)};
  if (size + 16 > room) throw std::length_error("too many fenced bytes");
  // A size of 12 starts 12 bytes before the closed page, so reading byte 12 faults.
  return slots[slot] + room - size;
}

// Row -1 of the first slice and the row after the last of each slice are inaccessible too.
Image::Image(Size extent, Fence fence, size_t gap)
    : size(extent),
      row_pitch_(whole_pages(4 * size_t(size.width) + 1) + page + gap),
      slice_pitch_(row_pitch_ * (size.height + 1)),
      memory_(row_pitch_ + slice_pitch_ * size.depth) {
  const size_t row_size = 4 * size_t(size.width);
  // For a width of 4, a row has 16 bytes and the slack is 4080, so the row ends exactly at the
  // page boundary; odd starts at 4079. The added 1 keeps the slack above zero even when a row
  // fills whole pages, so odd cannot slip into the page before.
  const size_t slack = whole_pages(row_size + 1) - row_size;
  const size_t first =
      row_pitch_ + (fence == Fence::before ? 0 : slack - (fence == Fence::odd ? 1 : 0));
  // Seeded by the size alone, so images that differ only in their fence hold the same texels.
  uint64_t state = size.width * 1000003ULL + size.height;
  for (int z = 0; z < size.depth; ++z) {
    for (int y = 0; y < size.height; ++y)
      scramble(memory_.open(first + y * row_pitch_ + z * slice_pitch_, row_size), row_size, state);
  }

  solid_ = describe(memory_.open(first, row_size), size, row_pitch_, slice_pitch_);
  solid_.read_consts = block_among_junk<read_const_block>();
  solid_.write_consts = block_among_junk<write_const_block>();
  solid_.last_index[3] = -77;
  solid_.float_size[3] = NAN;
  // Copied after the junk lanes and constant blocks are set, so both descriptors share them.
  flat_ = solid_;
  flat_.last_index[2] = -12345;
  flat_.float_size[2] = -1e30f;
  flat_.slice_pitch = 0xDEADBEEFDEADBEEF;
}

uint8_t* Image::texel(int x, int y, int z) const {
  if (x < 0 || x >= size.width || y < 0 || y >= size.height || z < 0 || z >= size.depth)
    throw std::out_of_range("the test asked for a texel outside the image");
  return static_cast<uint8_t*>(solid_.texel_data) + 4 * size_t(x) + y * row_pitch_ +
         z * slice_pitch_;
}

std::ostream& operator<<(std::ostream& out, const Image& image) {
  return out << image.size.width << " x " << image.size.height << " x " << image.size.depth;
}
