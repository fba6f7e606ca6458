#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "view/Gl.hpp"

#include "platform/Math.hpp"
#include "view/GlProgram.hpp"
#include "view/Texture.hpp"

namespace ft::view {

// A rectangle on screen in window pixels, origin bottom-left.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
};

// Collects textured, tinted rectangles, and the draws of other things between them (the
// minimap's view), then draws them all in order, in one upload and as few calls as the textures
// allow. What was collected has a signature: the same signature draws the same pixels.
class QuadBatch {
 public:
  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  // Starts collecting a 2D pass over a viewport of this many pixels (what was collected and not
  // drawn is dropped).
  void Begin(int width, int height);
  // A rectangle showing the part (u0,v0)-(u1,v1) of a texture (null: plain colour), tinted,
  // blended over what lies under it unless it is opaque.
  void Add(const ScreenRect& rect, glm::vec4 color, const Texture* texture = nullptr,
           Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1}, bool opaque = false);
  // The same, but only the part of the rectangle outside `hole` (what something drawn later
  // covers wholly), as up to four strips each showing its own part of the texture.
  void AddAround(const ScreenRect& rect, const ScreenRect& hole, glm::vec4 color,
                 const Texture* texture = nullptr, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1});
  // A draw of something else over what was added so far and under what follows; `signature`
  // stands for what it draws.
  void Call(std::function<void()> draw, std::uint64_t signature);
  std::uint64_t Signature() const;
  bool Empty() const { return runs_.empty(); }
  // Draws everything collected since Begin.
  void End();

 private:
  struct Vertex {
    float x, y, u, v;
    glm::vec4 color;
  };
  // Vertices drawn with one texture, or (with a call) one call's draw.
  struct Run {
    GLuint texture = 0;        // 0: plain colour
    std::uint64_t serial = 0;  // the texture's, for the signature
    bool opaque = false;
    std::size_t first = 0, count = 0;
    std::function<void()> call;
    std::uint64_t callSignature = 0;
  };
  // The program, viewport and blending the rectangles are drawn with.
  void UseState();
  bool Covers(const ScreenRect& rect) const;

  GlProgram textured_, plain_;
  GLint texturedScreen_ = -1, plainScreen_ = -1;
  bool texturedInUse_ = true;
  GLuint vao_ = 0, buffer_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  bool lastTint_ = false;  // the last rectangle added is a plain tint over the whole viewport
};

}  // namespace ft::view
