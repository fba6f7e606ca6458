#pragma once
#include <filesystem>
#include <string>

#include "view/Texture.hpp"

namespace ft::view {

// Writes an RGBA picture (rows top first) as a PNG file, uncompressed (stored deflate blocks):
// screenshots need no image library. Returns an error text, empty on success.
std::string WritePng(const std::filesystem::path& file, const Pixels& pixels);

// The CRC-32 that PNG chunks carry.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);

}  // namespace ft::view
