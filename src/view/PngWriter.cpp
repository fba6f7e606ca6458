/*
 * Turns an RGBA picture into PNG bytes without compressing them. WritePng checks the picture's
 * size, then writes the signature and three chunks. The pixels pass through ZlibStored, which puts
 * a filter byte before each row, splits the result into stored blocks and ends it with a checksum.
 * Chunk frames each piece with its length and Crc32.
 */
#include "view/PngWriter.hpp"

#include <array>
#include <cstring>
#include <fstream>

namespace ft::view {

namespace {

constexpr std::size_t kStoredBlock = 65535;

const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

void Chunk(std::ofstream& file, const char type[4], const std::vector<std::uint8_t>& data) {
  // The checksum covers the type and the data, while the length counts the data alone: IEND has
  // length 0 yet a checksum over its four letters.
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  std::vector<std::uint8_t> head;
  PutBigEndian(head, std::uint32_t(data.size()));
  std::vector<std::uint8_t> tail;
  PutBigEndian(tail, Crc32(body.data(), body.size()));
  file.write(reinterpret_cast<const char*>(head.data()), 4);
  file.write(reinterpret_cast<const char*>(body.data()), std::streamsize(body.size()));
  file.write(reinterpret_cast<const char*>(tail.data()), 4);
}

// A zlib stream of stored blocks around the filtered rows (filter 0 on every row).
std::vector<std::uint8_t> ZlibStored(const Pixels& pixels) {
  const std::size_t row = std::size_t(pixels.width) * 4;
  std::vector<std::uint8_t> raw;
  raw.reserve((row + 1) * std::size_t(pixels.height));
  for (int y = 0; y < pixels.height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), pixels.rgba.begin() + std::ptrdiff_t(y * row),
               pixels.rgba.begin() + std::ptrdiff_t((y + 1) * row));
  }
  // For a 2 x 2 picture raw holds 2 * (1 + 8) = 18 bytes, so out ends at 2 + 5 (block header) + 18
  // + 4 (checksum) = 29.
  std::vector<std::uint8_t> out{0x78, 0x01};
  for (std::size_t at = 0; at < raw.size() || at == 0; at += kStoredBlock) {
    const std::size_t n = std::min(kStoredBlock, raw.size() - at);
    const bool last = at + n >= raw.size();
    out.push_back(last ? 1 : 0);
    // The length and its complement go low byte first, unlike the checksum after the blocks.
    out.push_back(std::uint8_t(n & 0xFF));
    out.push_back(std::uint8_t(n >> 8));
    out.push_back(std::uint8_t(~n & 0xFF));
    out.push_back(std::uint8_t((~n >> 8) & 0xFF));
    out.insert(out.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + n));
    if (last) break;
  }
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian(out, (b << 16) | a);
  return out;
}

}  // namespace

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
  // Inverting on entry and exit lets a result be passed back as crc to continue over the next
  // piece of data.
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = CrcTable()[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::string WritePng(const std::filesystem::path& file, const Pixels& pixels) {
  // ZlibStored slices rows out of rgba by width and height, so a shorter buffer would be read past
  // its end.
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != std::size_t(pixels.width) * std::size_t(pixels.height) * 4)
    return "no picture to write";
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return "cannot write " + file.string();
  const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.write(reinterpret_cast<const char*>(signature), 8);
  std::vector<std::uint8_t> header;
  PutBigEndian(header, std::uint32_t(pixels.width));
  PutBigEndian(header, std::uint32_t(pixels.height));
  header.insert(header.end(),
                {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", ZlibStored(pixels));
  Chunk(out, "IEND", {});
  // Flushed before the test, so that a failed write of buffered bytes still gives an error text.
  out.flush();
  return out ? std::string() : "cannot write " + file.string();
}

}  // namespace ft::view
