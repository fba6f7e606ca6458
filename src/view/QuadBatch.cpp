#include "view/QuadBatch.hpp"

namespace ft::view {

namespace {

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

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

QuadBatch::QuadBatch() : program_(std::make_unique<GlProgram>(kVertexShader, kFragmentShader)) {
  screen_ = program_->Uniform("uScreen");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &buffer_);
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
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

QuadBatch::~QuadBatch() {
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

void QuadBatch::Begin(int width, int height) {
  program_->Use();
  glUniform2f(screen_, float(width), float(height));
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  texture_ = white_;
  vertices_.clear();
}

void QuadBatch::Add(const ScreenRect& r, glm::vec4 color, GLuint texture, Vec2 uv0, Vec2 uv1) {
  // An invisible rectangle (the touch pad's catch area) would still blend every pixel it covers.
  if (color.w <= 0.0f) return;
  if (texture == 0) texture = white_;
  if (texture != texture_) {
    Flush();
    texture_ = texture;
  }
  // Texture rows are top first, so v0 is the rectangle's top edge.
  const Vertex bl{r.x, r.y, uv0.x, uv1.y, color}, br{r.x + r.width, r.y, uv1.x, uv1.y, color},
      tr{r.x + r.width, r.y + r.height, uv1.x, uv0.y, color},
      tl{r.x, r.y + r.height, uv0.x, uv0.y, color};
  vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
}

void QuadBatch::Flush() {
  if (vertices_.empty()) return;
  program_->Use();
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
  glBindVertexArray(0);
  vertices_.clear();
}

}  // namespace ft::view
