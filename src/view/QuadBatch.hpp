#pragma once
#include <memory>
#include <vector>

#include "view/Gl.hpp"

#include "platform/Math.hpp"
#include "view/GlProgram.hpp"

namespace ft::view {

// A rectangle on screen in window pixels, origin bottom-left.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
};

// Collects textured, tinted rectangles and draws them in as few calls as the textures allow.
class QuadBatch {
 public:
  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  // Starts a 2D pass over a viewport of this many pixels.
  void Begin(int width, int height);
  // A rectangle showing the part (u0,v0)-(u1,v1) of a texture (0: plain colour), tinted.
  void Add(const ScreenRect& rect, glm::vec4 color, GLuint texture = 0, Vec2 uv0 = {0, 0},
           Vec2 uv1 = {1, 1});
  // Draws what was added so far (before something else draws over it).
  void Flush();
  void End() { Flush(); }

 private:
  struct Vertex {
    float x, y, u, v;
    glm::vec4 color;
  };
  std::unique_ptr<GlProgram> program_;
  GLuint vao_ = 0, buffer_ = 0, white_ = 0;
  GLint screen_ = -1;
  GLuint texture_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace ft::view
