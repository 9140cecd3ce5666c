// Memory in which a stray access faults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>

#include "host.h"

using namespace host;

/// Address space that is inaccessible except where it has been opened.
class Reservation {
 public:
  explicit Reservation(size_t size);
  Reservation(const Reservation&) = delete;
  ~Reservation();

  /// Makes the pages of a range accessible, and returns the range's start.
  uint8_t* open(size_t offset, size_t size);

 private:
  uint8_t* base_;
  size_t size_;
};

/// `size` bytes that end at an inaccessible page. They stay valid until the next call with the same
/// `slot`, from 0 to 3. The 16 bytes before them are accessible.
uint8_t* fenced_bytes(int slot, size_t size);

/// Where each row touches an inaccessible page. With `odd`, it ends one byte short of that page and
/// so is not aligned at all.
enum class Fence { before, after, odd };

inline constexpr Fence fences[] = {Fence::before, Fence::after, Fence::odd};

/// Random texels in fenced rows. Everything that the library must ignore holds junk: the fourth
/// byte, unused lanes of the descriptor, and the gaps in the constant blocks.
class Image {
 public:
  /// `gap` spreads the rows by that many more bytes, a whole number of pages.
  explicit Image(Size extent, Fence fence = Fence::after, size_t gap = 0);

  uint8_t* texel(int x, int y, int z = 0) const;

  /// The descriptor for entries that have no use for a third axis.
  const image_desc* flat() const { return &flat_; }
  const image_desc* solid() const { return &solid_; }

  const Size size;

 private:
  size_t row_pitch_, slice_pitch_;
  Reservation memory_;
  image_desc flat_, solid_;
};

std::ostream& operator<<(std::ostream& out, const Image& image);
