#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Math.hpp"
#include "view/PrimitiveMesh.hpp"

namespace ft::view {

// One primitive to draw: its world matrix (unit shape to world) and colour.
struct Instance {
  Mat4 model{1.0f};
  glm::vec4 color{1.0f};
};

// What a frame of the 3D scene draws, batched by shape: lit opaque primitives, and unlit
// translucent ones (round shadows, glowing columns, rain) drawn after them.
struct DrawList {
  static constexpr std::size_t kShapes = static_cast<std::size_t>(Shape::Count);
  std::array<std::vector<Instance>, kShapes> solid;
  std::array<std::vector<Instance>, kShapes> translucent;

  void Clear();
  void AddSolid(Shape shape, const Mat4& model, glm::vec4 color);
  void AddTranslucent(Shape shape, const Mat4& model, glm::vec4 color);
  std::size_t SolidCount() const;
  // Equal for lists that draw the same.
  std::uint64_t Signature() const;
};

}  // namespace ft::view
