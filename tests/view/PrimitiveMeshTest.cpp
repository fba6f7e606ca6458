#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "view/PrimitiveMesh.hpp"

namespace ft::view::testing {
namespace {

glm::vec3 Position(const MeshData& mesh, std::uint16_t index) {
  const float* v = &mesh.vertices[std::size_t(index) * 6];
  return {v[0], v[1], v[2]};
}

glm::vec3 Normal(const MeshData& mesh, std::uint16_t index) {
  const float* v = &mesh.vertices[std::size_t(index) * 6 + 3];
  return {v[0], v[1], v[2]};
}

// Every triangle a shape gives the rasterizer covers some area and winds counter-clockwise seen
// from the side its normals point to: a triangle without area is work that draws nothing, and
// one wound the other way would be culled from the front.
TEST(PrimitiveMeshTest, EveryTriangleHasAreaAndFacesItsNormals) {
  const struct {
    Shape shape;
    const char* name;
  } shapes[] = {{Shape::Box, "box"},         {Shape::Sphere, "sphere"},
                {Shape::Capsule, "capsule"}, {Shape::Cylinder, "cylinder"},
                {Shape::Cone, "cone"},       {Shape::Plane, "plane"},
                {Shape::Disc, "disc"},       {Shape::Arrow, "arrow"}};
  for (const auto& s : shapes) {
    const MeshData mesh = BuildMesh(s.shape);
    ASSERT_FALSE(mesh.indices.empty()) << s.name;
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << s.name;
    int flat = 0, backwards = 0;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      const std::uint16_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
      ASSERT_LT(std::max({a, b, c}), mesh.VertexCount()) << s.name;
      const glm::vec3 face =
          glm::cross(Position(mesh, b) - Position(mesh, a), Position(mesh, c) - Position(mesh, a));
      if (glm::length(face) < 1e-6f)
        ++flat;
      else if (glm::dot(face, Normal(mesh, a) + Normal(mesh, b) + Normal(mesh, c)) <= 0.0f)
        ++backwards;
    }
    EXPECT_EQ(flat, 0) << s.name << ": triangles without area";
    EXPECT_EQ(backwards, 0) << s.name << ": triangles wound against their normals";
  }
}

}  // namespace
}  // namespace ft::view::testing
