#pragma once
#include <cstdint>

#include "view/Gl.hpp"

namespace ft::view {

// A picture of a frame kept off screen and shown again for as long as what it shows stays the
// same: a dialog over a level held at time scale 0 is drawn once, not every frame.
class HeldFrame {
 public:
  HeldFrame() = default;
  ~HeldFrame();
  HeldFrame(const HeldFrame&) = delete;
  HeldFrame& operator=(const HeldFrame&) = delete;

  // Whether the picture shows what has this signature, at this size.
  bool Shows(std::uint64_t signature, int width, int height) const {
    return kept_ && signature == signature_ && width == width_ && height == height_;
  }
  // Sends drawing into the picture, made or remade at this size; false (drawing stays with the
  // window) where the driver cannot draw off screen or copy to the window.
  bool BeginDrawing(int width, int height);
  // Sends drawing back to the window; the picture now shows what has this signature.
  void EndDrawing(std::uint64_t signature);
  // Copies the picture onto the window, pixel for pixel.
  void CopyToWindow() const;

 private:
  void Release();

  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  std::uint64_t signature_ = 0;
  bool kept_ = false;
  bool failed_ = false;  // the driver refused once: not asked again
};

}  // namespace ft::view
