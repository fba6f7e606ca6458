#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace ft::view {

// Signatures of what a frame draws: equal signatures draw equal pixels (bar a 64-bit collision),
// so a picture of the frame can be shown again instead of drawing it.
inline std::uint64_t HashBytes(const void* data, std::size_t bytes) {
  return std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), bytes));
}

inline std::uint64_t Mix(std::uint64_t seed, std::uint64_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

}  // namespace ft::view
