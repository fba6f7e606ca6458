#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "platform/navigation/NavMesh.hpp"

namespace {

struct Box {
  ft::Vec3 centre;
  ft::Vec3 size;
};

// A 30 m square of ground with its top at y = 0, and what stands on it.
std::unique_ptr<ft::NavMesh> MeshOver(const std::vector<Box>& standing) {
  ft::NavGeometry geometry;
  geometry.AddBox(glm::translate(ft::Mat4(1.0f), {0.0f, -0.5f, 0.0f}), {15.0f, 0.5f, 15.0f});
  for (const Box& b : standing)
    geometry.AddBox(glm::translate(ft::Mat4(1.0f), b.centre), b.size * 0.5f);
  return ft::NavMesh::Build(geometry, ft::NavAgent{});
}

float Length(const std::vector<ft::Vec3>& corners) {
  float length = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i)
    length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

bool Inside(ft::Vec3 p, const Box& b, float margin) {
  const ft::Vec3 d = glm::abs(p - b.centre);
  return d.x < b.size.x / 2 + margin && d.z < b.size.z / 2 + margin;
}

struct WayCase {
  const char* name;
  std::vector<Box> standing;
  bool clear;       // the straight walk from start to goal stays on the ground
  bool complete;    // a path reaches the goal
  float shortest;   // the path is at least this long
  ft::Vec3 passes;  // a corner of the path lies within 1.5 m of here (unless at the origin)
};

const ft::Vec3 kStart{-10.0f, 0.0f, 0.0f};
const ft::Vec3 kGoal{10.0f, 0.0f, 0.0f};
const Box kWall{{0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 16.0f}};
// A fence right across the ground: one with a 2 m gap at z = 5, and one closed.
const Box kFenceSouth{{0.0f, 1.0f, -5.5f}, {0.4f, 2.0f, 19.0f}};
const Box kFenceNorth{{0.0f, 1.0f, 10.5f}, {0.4f, 2.0f, 9.0f}};
const Box kFenceClosed{{0.0f, 1.0f, 0.0f}, {0.4f, 2.0f, 32.0f}};

const WayCase kWays[] = {
    {"open ground", {}, true, true, 20.0f, {}},
    // Round either end of the wall, which stops 8 m each side of the straight line.
    {"a wall between", {kWall}, false, true, 2.0f * std::sqrt(100.0f + 64.0f), {}},
    // Through the gap, which starts 4 m off the straight line.
    {"a gap in a fence",
     {kFenceSouth, kFenceNorth},
     false,
     true,
     2.0f * std::sqrt(116.0f),
     {0.0f, 0.0f, 5.0f}},
    {"a fence with no gap", {kFenceClosed}, false, false, 0.0f, {}},
};

TEST(NavMesh, FindsTheWayRoundWhatStandsBetween) {
  if (!ft::NavMesh::BuiltIn()) GTEST_SKIP() << "built without navigation";
  for (const WayCase& c : kWays) {
    SCOPED_TRACE(c.name);
    const auto mesh = MeshOver(c.standing);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Clear(kStart, kGoal), c.clear);
    const ft::NavMesh::Path path = mesh->FindPath(kStart, kGoal);
    EXPECT_EQ(path.complete, c.complete);
    if (!c.complete) {
      // It gets as near as it can: to the fence, never beyond it.
      ASSERT_FALSE(path.corners.empty());
      EXPECT_LT(path.corners.back().x, 0.0f);
      continue;
    }
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_NEAR(glm::distance(path.corners.front(), kStart), 0.0f, 0.2f);
    EXPECT_NEAR(glm::distance(path.corners.back(), kGoal), 0.0f, 0.2f);
    EXPECT_GE(Length(path.corners), c.shortest - 0.1f);
    // A walker keeps its radius from everything standing, at every corner.
    for (const ft::Vec3& corner : path.corners)
      for (const Box& b : c.standing) EXPECT_FALSE(Inside(corner, b, 0.35f));
    if (c.passes != ft::Vec3(0.0f)) {
      bool near = false;
      for (const ft::Vec3& corner : path.corners)
        near = near || glm::distance(corner, c.passes) < 1.5f;
      EXPECT_TRUE(near) << "the path goes through the gap";
    }
  }
}

TEST(NavMesh, TheNearestPointIsOnTheGroundWithinReach) {
  if (!ft::NavMesh::BuiltIn()) GTEST_SKIP() << "built without navigation";
  const auto mesh = MeshOver({kWall});
  ASSERT_NE(mesh, nullptr);
  const auto above = mesh->Nearest({3.0f, 1.2f, 3.0f}, {1.0f, 2.0f, 1.0f});
  ASSERT_TRUE(above.has_value());
  EXPECT_NEAR(above->x, 3.0f, 1e-3f);
  EXPECT_NEAR(above->y, 0.0f, 0.2f);
  EXPECT_NEAR(above->z, 3.0f, 1e-3f);
  // Beside the wall the nearest point keeps the walker's radius from it.
  const auto byWall = mesh->Nearest({0.6f, 0.0f, 2.0f}, {1.0f, 2.0f, 1.0f});
  ASSERT_TRUE(byWall.has_value());
  EXPECT_GE(byWall->x, 0.5f + 0.35f);
  EXPECT_FALSE(mesh->Nearest({40.0f, 0.0f, 40.0f}, {1.0f, 2.0f, 1.0f}).has_value());
}

TEST(NavMesh, ABakedMeshAnswersAsTheBuiltOne) {
  if (!ft::NavMesh::BuiltIn()) GTEST_SKIP() << "built without navigation";
  const auto built = MeshOver({kFenceSouth, kFenceNorth});
  ASSERT_NE(built, nullptr);
  const auto loaded = ft::NavMesh::Load(built->Data());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->FindPath(kStart, kGoal).corners, built->FindPath(kStart, kGoal).corners);
  EXPECT_EQ(ft::NavMesh::Load({1, 2, 3}), nullptr);
}

}  // namespace
