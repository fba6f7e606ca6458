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
// translucent ones (round shadows, glowing columns, rain) drawn after them. Each batch begins
// with the still part of the scene, what has not moved since it was first seen (the minimap
// keeps a picture of it), and goes on with the moving part.
struct DrawList {
  static constexpr std::size_t kShapes = static_cast<std::size_t>(Shape::Count);
  std::array<std::vector<Instance>, kShapes> solid;
  std::array<std::vector<Instance>, kShapes> translucent;
  // How many instances at the head of each batch are still.
  std::array<std::size_t, kShapes> stillSolid{};
  std::array<std::size_t, kShapes> stillTranslucent{};

  void Clear();
  void AddSolid(Shape shape, const Mat4& model, glm::vec4 color);
  void AddTranslucent(Shape shape, const Mat4& model, glm::vec4 color);
  // Everything added so far is the still part.
  void MarkStill();
  std::size_t SolidCount() const;
  // Equal for lists that draw the same.
  std::uint64_t Signature() const;
  // Equal for lists whose still parts draw the same.
  std::uint64_t StillSignature() const { return stillSignature_; }

 private:
  std::uint64_t stillSignature_ = 0;
};

}  // namespace ft::view
