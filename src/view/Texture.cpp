/*
 * Uploads CPU pixels to an OpenGL texture and owns its name: a move hands name and serial over and
 * leaves zeros behind, which the destructor skips.
 */
#include "view/Texture.hpp"

#include <utility>

namespace ft::view {

namespace {
// Counts from 1, so 0 is left for a texture that is empty or moved from.
std::uint64_t NextSerial() {
  static std::uint64_t made = 0;
  return ++made;
}
}  // namespace

Texture::Texture(const Pixels& pixels)
    : serial_(NextSerial()), width_(pixels.width), height_(pixels.height) {
  glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.rgba.empty() ? nullptr : pixels.rgba.data());
  // OpenGL's default minifying filter needs mipmaps, and none are made here: without this the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

Texture::~Texture() {
  if (id_) glDeleteTextures(1, &id_);
}

Texture::Texture(Texture&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      serial_(std::exchange(other.serial_, 0)),
      width_(other.width_),
      height_(other.height_) {}

Texture& Texture::operator=(Texture&& other) noexcept {
  // Without this check, assigning a texture to itself would delete the name it holds.
  if (this != &other) {
    if (id_) glDeleteTextures(1, &id_);
    id_ = std::exchange(other.id_, 0);
    serial_ = std::exchange(other.serial_, 0);
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

}  // namespace ft::view
