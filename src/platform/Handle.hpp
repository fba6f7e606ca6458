#pragma once
#include <cstdint>
#include <functional>

namespace ft {

// A world, a slot and a generation. A handle resolves only in the world that issued it, and the
// generation of a slot rises every time its occupant is removed, so a handle to a removed target
// never resolves to a newer occupant of the same slot.
struct Handle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0 is never a live generation: the empty handle
  std::uint32_t world = 0;       // the identity of the issuing world; 0 is none

  bool IsNull() const { return generation == 0; }
  // Slot and generation as one number: a key for maps of one world's handles.
  std::uint64_t Key() const { return (std::uint64_t{slot} << 32) | generation; }
  friend bool operator==(const Handle&, const Handle&) = default;
};

}  // namespace ft

template <>
struct std::hash<ft::Handle> {
  std::size_t operator()(ft::Handle h) const { return std::hash<std::uint64_t>{}(h.Key()); }
};
