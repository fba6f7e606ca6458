#include "view/SceneRenderer.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "view/PrimitiveMesh.hpp"

namespace ft::view {

namespace {

// Light and fog are worked out per vertex, so a pixel costs one interpolated colour: the
// software rasterizer of a phone-less machine spends its time per pixel. Shapes are small and
// ground slabs come as tiles, so the colours between vertices stay true.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uSun;
uniform float uLit;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Rotation and scale only (no shear): dividing by the squared axis scales gives the normal
  // the inverse transpose would, without inverting a matrix for every vertex.
  mat3 axes = mat3(model);
  vec3 squared = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
  vec3 n = normalize(axes * (aNormal / squared));
  float sun = max(dot(n, -uSun), 0.0);
  float sky = 0.5 + 0.5 * n.y;
  vec3 lit = aColor.rgb * (0.42 + 0.18 * sky + 0.62 * sun);
  vec3 color = mix(aColor.rgb, lit, uLit);
  float fog = clamp((distance(world.xyz, uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
  vColor = vec4(mix(color, uFogColor, fog), aColor.a);
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

const Vec3 kSunDirection = glm::normalize(Vec3(-0.4f, -1.0f, -0.3f));

// The six planes of a view-projection's frustum, each pointing inwards (xyz normal, w offset).
std::array<glm::vec4, 6> FrustumPlanes(const Mat4& m) {
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  return {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

// A unit shape's bounding sphere under its model matrix lies at least partly inside, and not
// wholly in the fog beyond fogEnd: every vertex there takes the sky's colour, so whatever it
// would draw or hide is the sky already.
bool Visible(const std::array<glm::vec4, 6>& planes, Vec3 eye, float fogEnd, const Mat4& model) {
  const Vec3 centre(model[3]);
  const float radius = 0.5f * std::sqrt(glm::dot(Vec3(model[0]), Vec3(model[0])) +
                                        glm::dot(Vec3(model[1]), Vec3(model[1])) +
                                        glm::dot(Vec3(model[2]), Vec3(model[2])));
  const float reach = fogEnd + radius;
  if (glm::dot(centre - eye, centre - eye) > reach * reach) return false;
  for (const glm::vec4& p : planes)
    if (glm::dot(Vec3(p), centre) + p.w < -radius * glm::length(Vec3(p))) return false;
  return true;
}

}  // namespace

SceneRenderer::SceneRenderer()
    : program_(std::make_unique<GlProgram>(kVertexShader, kFragmentShader)) {
  viewProjection_ = program_->Uniform("uViewProjection");
  eye_ = program_->Uniform("uEye");
  lit_ = program_->Uniform("uLit");
  fogColor_ = program_->Uniform("uFogColor");
  fogRange_ = program_->Uniform("uFogRange");
  sun_ = program_->Uniform("uSun");
  for (std::size_t s = 0; s < DrawList::kShapes; ++s) Upload(s);
}

SceneRenderer::~SceneRenderer() {
  for (GpuMesh& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    GLuint buffers[] = {m.vertexBuffer, m.indexBuffer, m.instanceBuffer};
    glDeleteBuffers(3, buffers);
  }
}

void SceneRenderer::Upload(std::size_t shape) {
  const MeshData data = BuildMesh(static_cast<Shape>(shape));
  GpuMesh& m = meshes_[shape];
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(float)),
               data.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glGenBuffers(1, &m.indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint16_t)),
               data.indices.data(), GL_STATIC_DRAW);
  m.indexCount = GLsizei(data.indices.size());
  glGenBuffers(1, &m.instanceBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, m.instanceBuffer);
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(2 + i);
    glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(i * sizeof(glm::vec4)));
    glVertexAttribDivisor(2 + i, 1);
  }
  glBindVertexArray(0);
}

void SceneRenderer::DrawBatch(std::size_t shape, const std::vector<Instance>& all, std::size_t from,
                              std::size_t to, bool nearestFirst) {
  // Only what the camera can see is sent: behind the driver lies half the town.
  visible_.clear();
  for (std::size_t k = from; k < to; ++k)
    if (Visible(planes_, eyePosition_, fogEnd_, all[k].model)) visible_.push_back(all[k]);
  // Opaque ones nearest first: the pixels they hide fail the depth test before they are shaded.
  if (nearestFirst) {
    const Vec3 eye = eyePosition_;
    const auto distance = [eye](const Instance& i) {
      const Vec3 d = Vec3(i.model[3]) - eye;
      return glm::dot(d, d);
    };
    std::sort(visible_.begin(), visible_.end(),
              [&](const Instance& a, const Instance& b) { return distance(a) < distance(b); });
  }
  const std::vector<Instance>& instances = visible_;
  if (instances.empty()) return;
  const GpuMesh& m = meshes_[shape];
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.instanceBuffer);
  // A fresh store each frame, so the driver never waits on last frame's draw.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(Instance)), instances.data(),
               GL_STREAM_DRAW);
  glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                          GLsizei(instances.size()));
  ++drawCalls_;
}

void SceneRenderer::Draw(const DrawList& list, const SceneCamera& camera, Part part) {
  drawCalls_ = 0;
  program_->Use();
  const Mat4 viewProjection = camera.projection * camera.view;
  planes_ = FrustumPlanes(viewProjection);
  eyePosition_ = camera.eye;
  fogEnd_ = camera.fogEnd;
  // Each batch from the start of the part to its end.
  const auto range = [part](const std::vector<Instance>& batch, std::size_t still) {
    return std::pair{part == Part::Moving ? still : 0, part == Part::Still ? still : batch.size()};
  };
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(eye_, 1, glm::value_ptr(camera.eye));
  glUniform3fv(sun_, 1, glm::value_ptr(kSunDirection));
  glUniform3f(fogColor_, kSkyColor.x, kSkyColor.y, kSkyColor.z);
  glUniform2f(fogRange_, camera.fogStart, camera.fogEnd);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The view mirrors x, so outward faces wind clockwise on screen.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glUniform1f(lit_, 1.0f);
  for (std::size_t s = 0; s < DrawList::kShapes; ++s) {
    const auto [from, to] = range(list.solid[s], list.stillSolid[s]);
    DrawBatch(s, list.solid[s], from, to, true);
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glUniform1f(lit_, 0.0f);
  // Glows and shadows are seen from inside and below as well.
  glDisable(GL_CULL_FACE);
  for (std::size_t s = 0; s < DrawList::kShapes; ++s) {
    const auto [from, to] = range(list.translucent[s], list.stillTranslucent[s]);
    DrawBatch(s, list.translucent[s], from, to, false);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

SceneCamera CameraFor(const Mat4& cameraWorld, float fieldOfViewDegrees, float nearClip,
                      float farClip, float aspect) {
  SceneCamera c;
  c.eye = Vec3(cameraWorld[3]);
  const Vec3 forward = glm::normalize(Vec3(cameraWorld[2]));
  const Vec3 up = glm::normalize(Vec3(cameraWorld[1]));
  c.view = glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)) * glm::lookAt(c.eye, c.eye + forward, up);
  c.projection = glm::perspective(glm::radians(fieldOfViewDegrees), aspect, nearClip, farClip);
  c.fogEnd = std::min(c.fogEnd, farClip);
  return c;
}

}  // namespace ft::view
