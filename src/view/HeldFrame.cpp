#include "view/HeldFrame.hpp"

#include <iostream>

namespace ft::view {

HeldFrame::~HeldFrame() {
  Release();
}

void HeldFrame::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  const GLuint buffers[] = {colour_, depth_};
  for (GLuint b : buffers)
    if (b) glDeleteRenderbuffers(1, &b);
  framebuffer_ = colour_ = depth_ = 0;
  width_ = height_ = 0;
  kept_ = false;
}

bool HeldFrame::BeginDrawing(int width, int height) {
  if (failed_ || width <= 0 || height <= 0) return false;
  kept_ = false;
  if (width != width_ || height != height_) {
    Release();
    // A copy onto a window of several samples a pixel is refused: such a window draws every frame.
    GLint windowSamples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &windowSamples);
    if (windowSamples > 0) {
      failed_ = true;
      return false;
    }
    // Shown by a copy, not drawn as a textured rectangle: the software rasterizer copies a
    // window of pixels in a fraction of the time it takes to sample them.
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      std::cerr << "fieldtrip: the driver cannot draw off screen: every frame is drawn\n";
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

void HeldFrame::CopyToWindow() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace ft::view
