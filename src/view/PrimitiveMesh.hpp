#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace ft::view {

// The primitive shapes, each of unit size centred on its origin (the plane lies flat at y 0, the
// arrow lies flat pointing along +z).
enum class Shape : std::uint8_t { Box, Sphere, Capsule, Cylinder, Cone, Plane, Disc, Arrow, Count };

// A shape by its scene name; unknown names draw as boxes.
Shape ShapeNamed(std::string_view name);

// Triangles of a shape: interleaved position and normal per vertex, and indices.
struct MeshData {
  std::vector<float> vertices;  // x y z nx ny nz
  std::vector<std::uint16_t> indices;
  std::size_t VertexCount() const { return vertices.size() / 6; }
};

MeshData BuildMesh(Shape shape);

}  // namespace ft::view
