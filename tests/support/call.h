// Calls an entry as a compiled kernel does: registers and stack are set by hand, by the rules of
// docs/hosts.md, so that a wrong convention cannot hide behind the library's own types.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "host.h"

using Floats = std::array<float, 4>;
using Ints = std::array<int32_t, 4>;

/// Thrown when an entry is stopped by a signal.
struct Fault : std::runtime_error {
  Fault(int number, uintptr_t where);
  int signal;
  uintptr_t address;  ///< of the instruction
};

/// Takes the arguments in order, then calls. Every call runs on 4 KiB of stack, and throws if the
/// entry leaves the stack pointer or the upper halves of the AVX registers other than it should.
class Call {
 public:
  explicit Call(host::Level level);

  Call& integer(uintptr_t value);
  Call& pointer(const void* value) { return integer(reinterpret_cast<uintptr_t>(value)); }
  Call& vector(const Floats& lanes) { return vector_bytes(lanes.data()); }
  Call& vector(const Ints& lanes) { return vector_bytes(lanes.data()); }
  Call& wide(const Floats& low, const Floats& high);

  /// The integer result. `pops` is the bytes of arguments that the entry must remove.
  uintptr_t for_integer(const void* entry, size_t pops = 0);
  Floats for_vector(const void* entry);
  std::array<Floats, 4> for_four_vectors(const void* entry);

 private:
  Call& vector_bytes(const void* lanes);
  void push(const void* value, size_t size, size_t alignment);
  void run(const void* entry, size_t pops, bool wide_result);

  bool avx_;
  int integers_ = 0, vectors_ = 0;
  size_t stack_used_ = 0;
};
