#pragma once
#include <array>
#include <memory>

#include "view/Gl.hpp"

#include "platform/Math.hpp"
#include "view/DrawList.hpp"
#include "view/GlProgram.hpp"

namespace ft::view {

// Where the scene is seen from: view and projection, and the eye for fog.
struct SceneCamera {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Vec3 eye{0.0f};
  float fogStart = 60.0f;  // metres where the haze begins
  float fogEnd = 380.0f;   // and where it hides everything
};

// Draws a draw list with one instanced call per shape: a sun, ambient light, fog; opaque
// primitives first, then translucent ones blended over them.
class SceneRenderer {
 public:
  static constexpr glm::vec4 kSkyColor{0.62f, 0.82f, 0.97f, 1.0f};

  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Which part of a draw list to draw.
  enum class Part { All, Still, Moving };

  // Draws into the current viewport (already cleared by the caller).
  void Draw(const DrawList& list, const SceneCamera& camera, Part part = Part::All);
  // Draw calls issued by the last Draw (the batching's measure).
  int LastDrawCalls() const { return drawCalls_; }

 private:
  struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint instanceBuffer = 0;
    GLsizei indexCount = 0;
  };
  void Upload(std::size_t shape);
  // The instances [from, to) of a batch that the camera can see.
  void DrawBatch(std::size_t shape, const std::vector<Instance>& all, std::size_t from,
                 std::size_t to, bool nearestFirst);

  std::unique_ptr<GlProgram> program_;
  std::array<GpuMesh, DrawList::kShapes> meshes_{};
  GLint viewProjection_ = -1, eye_ = -1, lit_ = -1, fogColor_ = -1, fogRange_ = -1, sun_ = -1;
  int drawCalls_ = 0;
  std::array<glm::vec4, 6> planes_{};  // of the camera being drawn
  Vec3 eyePosition_{0.0f};
  float fogEnd_ = 0.0f;
  std::vector<Instance> visible_;  // the batch being drawn, culled to the camera
};

// The camera matrices of a scene camera object for a viewport aspect; the engine's world has
// +x to the right of a viewer facing +z, so the view mirrors x into OpenGL's convention.
SceneCamera CameraFor(const Mat4& cameraWorld, float fieldOfViewDegrees, float nearClip,
                      float farClip, float aspect);

}  // namespace ft::view
