#pragma once
#include <cstdint>

namespace ft {

// A slot and a generation: the generation of a slot rises every time its occupant is removed,
// so a handle to a removed target never resolves to a newer occupant of the same slot.
struct Handle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0 is never a live generation: the empty handle

  bool IsNull() const { return generation == 0; }
  friend bool operator==(const Handle&, const Handle&) = default;
};

}  // namespace ft
