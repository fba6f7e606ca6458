#pragma once
#include "view/Gl.hpp"

#include <cstdint>
#include <vector>

namespace ft::view {

// An RGBA picture on the CPU, rows top first (how pictures and text are made).
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// An RGBA texture on the GPU, owned. Its serial is never given to another texture, as its
// OpenGL name may be once it is deleted: what a frame drew is known by the serials it used.
class Texture {
 public:
  Texture() = default;
  explicit Texture(const Pixels& pixels);
  ~Texture();
  Texture(Texture&& other) noexcept;
  Texture& operator=(Texture&& other) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  GLuint Id() const { return id_; }
  std::uint64_t Serial() const { return serial_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  GLuint id_ = 0;
  std::uint64_t serial_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace ft::view
