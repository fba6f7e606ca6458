#include "view/HeldFrame.hpp"

#include <iostream>

namespace ft::view {

HeldFrame::~HeldFrame() {
  Release();
}

void HeldFrame::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = depth_ = 0;
  colour_ = Texture();
  width_ = height_ = 0;
  kept_ = false;
}

bool HeldFrame::BeginDrawing(int width, int height) {
  if (failed_ || width <= 0 || height <= 0) return false;
  kept_ = false;
  if (width != width_ || height != height_) {
    Release();
    colour_ = Texture(Pixels{width, height, {}});
    // Shown pixel for pixel: nearest sampling copies each one exactly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.Id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      std::cerr << "fieldtrip: the driver cannot draw into a texture: every frame is drawn\n";
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      Release();
      failed_ = true;
      return false;
    }
    width_ = width;
    height_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

void HeldFrame::EndDrawing(std::uint64_t signature) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  signature_ = signature;
  kept_ = true;
}

void HeldFrame::AddTo(QuadBatch& quads) const {
  // The texture's rows run bottom first, as the framebuffer's did.
  quads.Add({0, 0, float(width_), float(height_)}, {1, 1, 1, 1}, &colour_, {0, 1}, {1, 0}, true);
}

}  // namespace ft::view
