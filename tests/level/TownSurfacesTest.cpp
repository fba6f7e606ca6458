// The town's flat ground pieces (roads, lawns, paths, drives) never lie in one plane where they
// overlap with different colours: the depth test cannot order them, and the strip flickers in
// stripes as the camera moves (the park's lawn once reached a metre onto the south road).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "level/MainSceneHarness.hpp"
#include "platform/media/MeshRenderer.hpp"

namespace {

struct Slab {
  std::string name;
  glm::vec4 color;
  float top, minX, maxX, minZ, maxZ;
};

// Unrotated boxes thinner than 12 cm: the town's ground pieces.
std::vector<Slab> GroundSlabs(const ft::World& world) {
  std::vector<Slab> slabs;
  for (const ft::MeshRenderer* mesh : world.FindAll<ft::MeshRenderer>()) {
    const ft::Transform& t = mesh->transform();
    const ft::Vec3 size = t.LossyScale();
    const float tilt = 1.0f - std::abs(t.Rotation().w);
    if (mesh->shape != "box" || size.y > 0.12f || tilt > 1e-4f) continue;
    const ft::Vec3 at = t.Position();
    slabs.push_back({mesh->gameObject().name, mesh->color, at.y + size.y / 2, at.x - size.x / 2,
                     at.x + size.x / 2, at.z - size.z / 2, at.z + size.z / 2});
  }
  return slabs;
}

TEST(TownSurfaces, NoTwoColoursShareAPlaneWhereTheyOverlap) {
  fttest::MainSceneHarness h(0);
  ASSERT_TRUE(h.loaded);
  const std::vector<Slab> slabs = GroundSlabs(h.engine.GetWorld());
  ASSERT_GT(slabs.size(), 6u) << "the roads alone are six";
  for (std::size_t i = 0; i < slabs.size(); ++i) {
    for (std::size_t j = i + 1; j < slabs.size(); ++j) {
      const Slab& a = slabs[i];
      const Slab& b = slabs[j];
      if (std::abs(a.top - b.top) > 2e-3f || a.color == b.color) continue;
      const float overlapX = std::min(a.maxX, b.maxX) - std::max(a.minX, b.minX);
      const float overlapZ = std::min(a.maxZ, b.maxZ) - std::max(a.minZ, b.minZ);
      EXPECT_FALSE(overlapX > 1e-3f && overlapZ > 1e-3f)
          << a.name << " and " << b.name << " overlap " << overlapX << " x " << overlapZ
          << " m at height " << a.top;
    }
  }
}

}  // namespace
