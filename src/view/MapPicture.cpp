#include "view/MapPicture.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "view/DrawList.hpp"
#include "view/MapMarks.hpp"

namespace ft::view {

namespace {

// The picture's texture coordinates of each corner of the map come from the map's own view:
// both look straight down, so one matrix takes the map's corners onto the picture. It lies at
// the far end of the depth range, clearing it for what moves over it.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform mat4 uToPicture;
out highp vec2 vUv;
void main() {
  vUv = (uToPicture * vec4(aCorner, 0.0, 1.0)).xy;
  gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

// High precision: a picture thousands of pixels wide is addressed to the pixel.
constexpr const char* kFragmentShader = R"(#version 300 es
precision highp float;
in highp vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

constexpr int kLargestSide = 2048;     // pixels (16 MB); a larger town is pictured more coarsely
constexpr float kSharpness = 1.5f;     // picture pixels to a map pixel: it is sampled turned
constexpr float kBorderPixels = 2.0f;  // of plain ground around the scene, what lies beyond

}  // namespace

MapPicture::MapPicture() : program_(kVertexShader, kFragmentShader) {
  toPicture_ = program_.Uniform("uToPicture");
  program_.Use();
  glUniform1i(program_.Uniform("uPicture"), 0);
  const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &corners_);
  glBindBuffer(GL_ARRAY_BUFFER, corners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
}

MapPicture::~MapPicture() {
  Release();
  glDeleteBuffers(1, &corners_);
  glDeleteVertexArrays(1, &vao_);
}

void MapPicture::Release() {
  if (colour_) glDeleteTextures(1, &colour_);
  colour_ = 0;
  allocated_ = 0;
}

void MapPicture::Frame(const DrawList& list, float pixelsPerMetre) {
  // The ground the still instances' bounding spheres cover.
  Vec2 low{1e30f}, high{-1e30f};
  float lowY = 1e30f, highY = -1e30f;
  const auto cover = [&](const std::vector<Instance>& batch, std::size_t still) {
    for (std::size_t k = 0; k < still; ++k) {
      const Mat4& m = batch[k].model;
      const float radius =
          0.5f * std::sqrt(glm::dot(Vec3(m[0]), Vec3(m[0])) + glm::dot(Vec3(m[1]), Vec3(m[1])) +
                           glm::dot(Vec3(m[2]), Vec3(m[2])));
      low = glm::min(low, Vec2(m[3].x, m[3].z) - radius);
      high = glm::max(high, Vec2(m[3].x, m[3].z) + radius);
      lowY = std::min(lowY, m[3].y);
      highY = std::max(highY, m[3].y);
    }
  };
  for (std::size_t s = 0; s < DrawList::kShapes; ++s) {
    cover(list.solid[s], list.stillSolid[s]);
    cover(list.translucent[s], list.stillTranslucent[s]);
  }
  if (low.x > high.x) low = high = Vec2(0.0f), lowY = highY = 0.0f;
  const float side = std::max({high.x - low.x, high.y - low.y, 1.0f});
  GLint largest = kLargestSide;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  size_ = std::clamp(int(std::ceil(side * pixelsPerMetre + 2 * kBorderPixels)), 16,
                     std::min(largest, kLargestSide));
  // Half the side, grown by the border at the picture's own scale.
  const float half = 0.5f * side * float(size_) / (float(size_) - 2 * kBorderPixels);
  const Vec2 middle = 0.5f * (low + high);
  camera_ = MapCamera({middle.x, 0.5f * (lowY + highY), middle.y}, {0, 0, 1}, half, 1.0f);
}

void MapPicture::Allocate() {
  if (allocated_ == size_) return;
  Release();
  glGenTextures(1, &colour_);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_, size_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  allocated_ = size_;
}

bool MapPicture::DrawPicture(SceneRenderer& scene, const DrawList& list) {
  // The depth buffer lives only while the picture is drawn: it is drawn seldom, and on a
  // tablet's browser the memory counts.
  GLuint framebuffer = 0, depth = 0;
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_, size_);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    glViewport(0, 0, size_, size_);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(kGroundColor.x, kGroundColor.y, kGroundColor.z, kGroundColor.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene.Draw(list, camera_, SceneRenderer::Part::Still);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &depth);
  if (!complete) {
    std::cerr << "fieldtrip: the driver cannot draw the minimap's picture: the map draws the "
                 "scene each frame\n";
    Release();
    failed_ = true;
  }
  return complete;
}

bool MapPicture::Update(SceneRenderer& scene, const DrawList& list, float pixelsPerMetre) {
  if (failed_) return false;
  if (drawn_ && list.StillSignature() == signature_ && pixelsPerMetre == pixelsPerMetre_)
    return true;
  Frame(list, pixelsPerMetre * kSharpness);
  Allocate();
  if (!DrawPicture(scene, list)) return false;
  signature_ = list.StillSignature();
  pixelsPerMetre_ = pixelsPerMetre;
  drawn_ = true;
  ++draws_;
  return true;
}

void MapPicture::Draw(const SceneCamera& map) const {
  // Map corners (clip space) to the world, to the picture's clip space, to its texture.
  const Mat4 toTexture = glm::translate(Mat4(1.0f), Vec3(0.5f, 0.5f, 0.0f)) *
                         glm::scale(Mat4(1.0f), Vec3(0.5f, 0.5f, 1.0f));
  const Mat4 toPicture =
      toTexture * camera_.projection * camera_.view * glm::inverse(map.projection * map.view);
  program_.Use();
  glUniformMatrix4fv(toPicture_, 1, GL_FALSE, glm::value_ptr(toPicture));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace ft::view
