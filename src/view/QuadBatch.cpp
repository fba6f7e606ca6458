/*
 * Collects coloured and textured rectangles, then draws them in the order they were added with as
 * few draw calls as that order allows. Begin sets the viewport size and empties the lists; Add and
 * AddAround append vertices and extend or open a run, and Call queues foreign drawing between
 * them. End uploads all vertices at once, plays the runs and clears the lists, so Signature has to
 * be read before End to describe the frame.
 */
#include "view/QuadBatch.hpp"

#include <algorithm>

#include "view/Signature.hpp"

namespace ft::view {

namespace {

// Positions are in pixels from the bottom left corner: with a width of 800, x 400 lands at 0 in
// clip space and x 800 at 1.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kTexturedShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Plain rectangles (the shade under a dialog covers the window) skip the texture: the software
// rasterizer spends most of such a pixel on the sampling.
constexpr const char* kPlainShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

QuadBatch::QuadBatch()
    : textured_(kVertexShader, kTexturedShader), plain_(kVertexShader, kPlainShader) {
  texturedScreen_ = textured_.Uniform("uScreen");
  plainScreen_ = plain_.Uniform("uScreen");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &buffer_);
  // The buffer has to be bound before the pointers are set, since each pointer records the buffer
  // bound at that moment. The offsets of 0, 2 and 4 floats fix the order in Vertex: position,
  // texture coordinates, colour.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(4 * sizeof(float)));
  glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

void QuadBatch::Begin(int width, int height) {
  width_ = width;
  height_ = height;
  vertices_.clear();
  runs_.clear();
  lastTint_ = false;
}

bool QuadBatch::Covers(const ScreenRect& r) const {
  return r.x <= 0.0f && r.y <= 0.0f && r.x + r.width >= float(width_) &&
         r.y + r.height >= float(height_);
}

void QuadBatch::Add(const ScreenRect& r, glm::vec4 color, const Texture* texture, Vec2 uv0,
                    Vec2 uv1, bool opaque) {
  // An invisible rectangle (the touch pad's catch area) would still blend every pixel it covers.
  if (color.w <= 0.0f) return;
  const GLuint id = texture ? texture->Id() : 0;
  // Plain tints over the whole viewport one on another (the shade of a dialog over the fade
  // image) blend as one: each pixel is read and written once, not once per tint.
  const bool tint = id == 0 && !opaque && Covers(r);
  // lastTint_ says that the last six vertices are a full tint with nothing queued after it, so
  // they can be recoloured in place. Black at 0.5 over white at 0.5 gives alpha 0.75 and a grey of
  // 0.25 / 0.75 = 1/3: a quarter of the picture below stays, as with two blends.
  if (tint && lastTint_) {
    Vertex* last = &vertices_[vertices_.size() - 6];
    const glm::vec4 under = last->color;
    const float alpha = under.w + color.w - under.w * color.w;
    const glm::vec3 rgb =
        (glm::vec3(under) * under.w * (1.0f - color.w) + glm::vec3(color) * color.w) / alpha;
    for (int i = 0; i < 6; ++i) last[i].color = glm::vec4(rgb, alpha);
    return;
  }
  lastTint_ = tint;
  // Only neighbours share a run, as reordering would change what covers what. A run keeps just the
  // texture's id, so the texture must exist until End.
  if (runs_.empty() || runs_.back().call || runs_.back().texture != id ||
      runs_.back().opaque != opaque)
    runs_.push_back({id, id ? texture->Serial() : 0, opaque, vertices_.size(), 0, {}, 0});
  // Texture rows are top first, so v0 is the rectangle's top edge.
  const Vertex bl{r.x, r.y, uv0.x, uv1.y, color}, br{r.x + r.width, r.y, uv1.x, uv1.y, color},
      tr{r.x + r.width, r.y + r.height, uv1.x, uv0.y, color},
      tl{r.x, r.y + r.height, uv0.x, uv0.y, color};
  vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
  runs_.back().count += 6;
}

void QuadBatch::AddAround(const ScreenRect& r, const ScreenRect& hole, glm::vec4 color,
                          const Texture* texture, Vec2 uv0, Vec2 uv1) {
  // Clamping keeps the hole inside r, and the lower bounds keep right and top from falling below
  // left and bottom. With r from 0 to 100 and a hole starting at 150, left and right are both 100
  // and r is filled whole.
  const float left = std::clamp(hole.x, r.x, r.x + r.width),
              right = std::clamp(hole.x + hole.width, left, r.x + r.width),
              bottom = std::clamp(hole.y, r.y, r.y + r.height),
              top = std::clamp(hole.y + hole.height, bottom, r.y + r.height);
  // Each strip shows the texture where the whole rectangle would; v0 is at the top edge.
  const auto strip = [&](float x0, float y0, float x1, float y1) {
    // This also returns before u or v could divide by a zero width or height of r.
    if (x1 <= x0 || y1 <= y0) return;
    const auto u = [&](float x) { return uv0.x + (x - r.x) / r.width * (uv1.x - uv0.x); };
    // y runs up while v runs down: with v from 0 to 1 over a height of 100, y 25 gives 0.75.
    const auto v = [&](float y) { return uv1.y + (y - r.y) / r.height * (uv0.y - uv1.y); };
    Add({x0, y0, x1 - x0, y1 - y0}, color, texture, {u(x0), v(y1)}, {u(x1), v(y0)});
  };
  // The bottom and top strips take the full width and the side strips only the height between
  // them, so no pixel is blended twice.
  strip(r.x, r.y, r.x + r.width, bottom);
  strip(r.x, top, r.x + r.width, r.y + r.height);
  strip(r.x, bottom, left, top);
  strip(right, bottom, r.x + r.width, top);
}

void QuadBatch::Call(std::function<void()> draw, std::uint64_t signature) {
  // A later tint must not merge into one from before the call, or it would end up beneath what the
  // call draws.
  lastTint_ = false;
  Run run;
  run.call = std::move(draw);
  run.callSignature = signature;
  runs_.push_back(std::move(run));
}

std::uint64_t QuadBatch::Signature() const {
  std::uint64_t s = Mix(HashBytes(vertices_.data(), vertices_.size() * sizeof(Vertex)),
                        std::uint64_t(width_) << 32 | std::uint32_t(height_));
  // The serial stands for the texture because GL may give a deleted texture's id to a new one. A
  // callback can't be hashed, so its caller's signature stands in. Where a run starts follows from
  // the counts before it.
  for (const Run& run : runs_)
    s = Mix(s, run.call ? run.callSignature : Mix(run.serial, run.count << 1 | run.opaque));
  return s;
}

void QuadBatch::UseState() {
  // Both programs share the vertex stage: the screen size goes to each.
  plain_.Use();
  glUniform2f(plainScreen_, float(width_), float(height_));
  textured_.Use();
  glUniform2f(texturedScreen_, float(width_), float(height_));
  // Has to match the program bound last, as End switches programs only when this flag differs from
  // what the run needs.
  texturedInUse_ = true;
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
}

void QuadBatch::End() {
  if (runs_.empty()) return;
  UseState();
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  for (const Run& run : runs_) {
    if (run.call) {
      run.call();
      // The callback may leave any program, buffer or viewport bound, so everything the next runs
      // rely on is set again; blending is set per run above the draw.
      UseState();
      continue;
    }
    run.opaque ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
    if (texturedInUse_ != (run.texture != 0)) {
      texturedInUse_ = run.texture != 0;
      texturedInUse_ ? textured_.Use() : plain_.Use();
    }
    if (run.texture) glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, GLint(run.first), GLsizei(run.count));
  }
  glBindVertexArray(0);
  vertices_.clear();
  runs_.clear();
  lastTint_ = false;
}

}  // namespace ft::view
