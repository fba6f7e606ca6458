#include <gtest/gtest.h>

#include "PhysicsScenes.hpp"
#include "platform/physics/Physics.hpp"

namespace fttest {
namespace {

// A checkpoint volume, then a wall, then an enemy target along +z from the origin.
constexpr const char* kRange = R"({"objects":[
  {"name":"Checkpoint","position":[0,1,2],"components":[
    {"type":"BoxCollider","isTrigger":true,"size":[4,4,2]}]},
  {"name":"Wall","position":[0,1,5],"components":[{"type":"BoxCollider","size":[4,4,0.5]}]},
  {"name":"Enemy","tag":"Enemy","position":[0,1,10],"components":[
    {"type":"BoxCollider","layer":4}]}]})";

struct RayCase {
  const char* name;
  bool wallUp;
  float length;
  std::int32_t layerMask;
  const char* hitObject;  // null: no hit
  float distance;
};

class RaycastTest : public EngineTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, FirstSolidColliderAlongTheRay) {
  const RayCase& c = GetParam();
  Load(kRange);
  Find("Wall").SetActive(c.wallUp);
  engine.Frame(1.0f / 60);
  ft::RaycastHit hit;
  const bool found = ft::physics::Raycast(engine, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, c.length,
                                          hit, c.layerMask);
  if (!c.hitObject) {
    EXPECT_FALSE(found) << (hit.object ? hit.object->name : "");
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.object->name, c.hitObject);
  EXPECT_EQ(hit.collider->gameObject().name, c.hitObject);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    ::testing::Values(RayCase{"WallShieldsTheEnemy", true, 20.0f, -1, "Wall", 4.75f},
                      RayCase{"EnemyWithoutTheWall", false, 20.0f, -1, "Enemy", 9.5f},
                      RayCase{"TooShortToReachTheWall", true, 4.7f, -1, nullptr, 0.0f},
                      RayCase{"TriggerAloneIsNeverHit", false, 3.0f, -1, nullptr, 0.0f},
                      RayCase{"MaskSkipsTheWallLayer", true, 20.0f, 1 << 4, "Enemy", 9.5f},
                      RayCase{"MaskWithoutTheEnemyLayer", false, 20.0f, 1, nullptr, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, RayFromInsideACharacterLeavesItsOwnCapsule) {
  // A strike from the player's chest forward: the player's own capsule is not the first hit.
  Load(R"({"objects":[
    {"name":"Player","components":[{"type":"CharacterController"}]},
    {"name":"Enemy","position":[0,1,3],"components":[{"type":"BoxCollider"}]}]})");
  engine.Frame(1.0f / 60);
  ft::RaycastHit hit;
  ASSERT_TRUE(ft::physics::Raycast(engine, {0.0f, 1.0f, 0.0f}, ft::kForward, 5.0f, hit));
  EXPECT_EQ(hit.object->name, "Enemy");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(EngineTest, DegenerateRaysHitNothing) {
  Load(kRange);
  engine.Frame(1.0f / 60);
  ft::RaycastHit hit;
  EXPECT_FALSE(ft::physics::Raycast(engine, {0, 1, 0}, {0, 0, 0}, 20.0f, hit));
  EXPECT_FALSE(ft::physics::Raycast(engine, {0, 1, 0}, ft::kForward, 0.0f, hit));
  EXPECT_FALSE(ft::physics::Raycast(engine, {0, 1, 0}, ft::kForward, -5.0f, hit));
  EXPECT_EQ(hit.object, nullptr);
}

}  // namespace
}  // namespace fttest
