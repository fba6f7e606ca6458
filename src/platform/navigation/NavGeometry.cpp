#include "platform/navigation/NavMesh.hpp"

namespace ft {

void NavGeometry::AddBox(const Mat4& placement, Vec3 half) {
  const auto base = static_cast<std::int32_t>(vertices.size());
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                      (i & 4) ? half.z : -half.z};
    vertices.push_back(Vec3(placement * glm::vec4(corner, 1.0f)));
  }
  // Two triangles for each face, counter-clockwise seen from outside (upward faces are walked).
  static constexpr std::int32_t kFaces[12][3] = {
      {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5},   // -x, +x
      {0, 1, 5}, {0, 5, 4}, {2, 6, 7}, {2, 7, 3},   // -y, +y
      {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};  // -z, +z
  for (const auto& face : kFaces)
    for (std::int32_t v : face) triangles.push_back(base + v);
}

}  // namespace ft
