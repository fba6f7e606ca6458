/*
 * Casts rays into small JSON scenes and checks which collider each one reports, at what distance
 * and with what normal. The tests load a scene, step the engine and only then cast, since objects
 * and their moves are put in front of the ray between frames. One table varies a single ray's
 * length, mask and obstacles; another moves a wall between two casts and expects the second to
 * find it in its new place. The last test casts the same rays with and without a gathered region
 * and expects identical results.
 */
#include <gtest/gtest.h>

#include "PhysicsScenes.hpp"
#include "platform/GameObject.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace fttest {
namespace {

// A checkpoint volume, then a wall, then an enemy target along +z from the origin.
constexpr const char* kRange = R"({"objects":[
  {"name":"Checkpoint","position":[0,1,2],"components":[
    {"type":"BoxCollider","isTrigger":true,"size":[4,4,2]}]},
  {"name":"Wall","position":[0,1,5],"components":[{"type":"BoxCollider","size":[4,4,0.5]}]},
  {"name":"Enemy","tag":"Enemy","position":[0,1,10],"components":[
    {"type":"BoxCollider","layer":4}]}]})";

// One row of the table. The ray starts at (0, 1, 0) and points along +z in every row, so only the
// wall's state, the length and the mask vary.
struct RayCase {
  const char* name;
  bool wallUp;
  float length;
  // Bit n stands for layer n: 1 << 4 lets through only the enemy's layer 4, and -1 has every bit
  // set.
  std::int32_t layerMask;
  const char* hitObject;  // null: no hit
  // Compared only after a hit, so the rows without one carry 0.
  float distance;
};

class RaycastTest : public EngineTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, FirstSolidColliderAlongTheRay) {
  const RayCase& c = GetParam();
  Load(kRange);
  // Switched before the frame, so that the cast meets the wall in the state the row asks for.
  Find("Wall").SetActive(c.wallUp);
  engine.Frame(1.0f / 60);
  ft::RaycastHit hit;
  // The direction has length 2 on purpose: distances must come out in metres whatever its length.
  // Measured in units of the direction, the wall's front would be at 2.375 instead of 4.75.
  const bool found = ft::physics::Raycast(engine, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, c.length,
                                          hit, c.layerMask);
  // A row without a hit ends here, because there is no object or collider for the checks below to
  // read.
  if (!c.hitObject) {
    EXPECT_FALSE(found) << (hit.object ? hit.object->name : "");
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.object->name, c.hitObject);
  EXPECT_EQ(hit.collider->gameObject().name, c.hitObject);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  // The ray starts at z = 0 and runs along +z, so the z of the point equals the distance.
  EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
  // The ray meets the face turned towards the origin, whose outward normal is -z.
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

// The wall is 0.5 deep around z = 5, so its front is at 4.75 and a ray of 4.7 ends just short of
// it. The enemy's box has its front at 10 - 0.5 = 9.5. The checkpoint fills z 1 to 3, so a ray of
// 3 runs through the trigger alone. Mask 1 keeps only layer 0, which leaves out the enemy.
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
  // The enemy's box has the default size of 1, so its near face is at 3 - 0.5 = 2.5.
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(EngineTest, DegenerateRaysHitNothing) {
  Load(kRange);
  engine.Frame(1.0f / 60);
  ft::RaycastHit hit;
  EXPECT_FALSE(ft::physics::Raycast(engine, {0, 1, 0}, {0, 0, 0}, 20.0f, hit));
  EXPECT_FALSE(ft::physics::Raycast(engine, {0, 1, 0}, ft::kForward, 0.0f, hit));
  EXPECT_FALSE(ft::physics::Raycast(engine, {0, 1, 0}, ft::kForward, -5.0f, hit));
  // The same hit went through all three calls and must still name no object.
  EXPECT_EQ(hit.object, nullptr);
}

// Ways a fixed wall comes to stand 3 m further along +z (its front at 7.75 m) after a first ray
// saw it at 4.75 m: the physics world looks at a fixed collider only when its object moves.
struct WallMove {
  const char* name;
  // Gets all three objects, so that each row can use the ones it needs.
  void (*move)(ft::GameObject& wall, ft::GameObject& holder, ft::GameObject& post);
};

class FixedColliderMoveTest : public EngineTest, public ::testing::WithParamInterface<WallMove> {};

TEST_P(FixedColliderMoveTest, ARayFindsItWhereItsObjectNowStands) {
  // The small sphere hangs 20 m above the wall's centre, far off the ray. It gives the wall a
  // second collider, which one of the rows switches off.
  Load(R"({"objects":[
    {"name":"Holder","children":[
      {"name":"Wall","position":[0,1,5],"components":[{"type":"BoxCollider","size":[4,4,0.5]},
        {"type":"SphereCollider","radius":0.1,"center":[0,20,0]}]}]},
    {"name":"Post","position":[0,0,3]}]})");
  Frames(2);
  ft::RaycastHit hit;
  ASSERT_TRUE(ft::physics::Raycast(engine, {0, 1, 0}, ft::kForward, 20.0f, hit));
  // Fixes the old place first, so that a collider left behind would show up below as 4.75 again.
  EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
  GetParam().move(Find("Holder/Wall"), Find("Holder"), Find("Post"));
  // A single frame has to be enough for the move to reach the ray.
  Frames(1);
  ASSERT_TRUE(ft::physics::Raycast(engine, {0, 1, 0}, ft::kForward, 20.0f, hit));
  EXPECT_EQ(hit.object->name, "Wall");
  EXPECT_NEAR(hit.distance, 7.75f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, FixedColliderMoveTest,
    ::testing::Values(WallMove{"ByItsOwnTransform",
                               [](ft::GameObject& wall, ft::GameObject&, ft::GameObject&) {
                                 // The holder still stands at the origin, so the front comes to 8
                                 // - 0.25 = 7.75.
                                 wall.transform().SetPosition({0, 1, 8});
                               }},
                      WallMove{"ByItsParent",
                               [](ft::GameObject&, ft::GameObject& holder, ft::GameObject&) {
                                 // The wall's own position stays at z = 5; the parent's 3 is added
                                 // to it.
                                 holder.transform().SetPosition({0, 0, 3});
                               }},
                      WallMove{"PutUnderAnotherObject",
                               [](ft::GameObject& wall, ft::GameObject&, ft::GameObject& post) {
                                 // The wall keeps its local position under the new parent, so 5
                                 // from the wall and 3 from the post give 8.
                                 wall.SetParent(&post);
                               }},
                      WallMove{"AfterItsOtherColliderWentAway",
                               [](ft::GameObject& wall, ft::GameObject&, ft::GameObject&) {
                                 wall.Get<ft::SphereCollider>()->SetEnabled(false);
                                 wall.transform().SetPosition({0, 1, 8});
                               }},
                      WallMove{"WhileSwitchedOff",
                               [](ft::GameObject& wall, ft::GameObject&, ft::GameObject&) {
                                 // The move happens while the wall is inactive, so it has to be
                                 // picked up once the wall is back.
                                 wall.SetActive(false);
                                 wall.transform().SetPosition({0, 1, 8});
                                 wall.SetActive(true);
                               }},
                      WallMove{"TwiceBeforeTheNextLook",
                               [](ft::GameObject& wall, ft::GameObject& holder, ft::GameObject&) {
                                 // Both moves fall before one frame and count only together: 6 + 2
                                 // = 8. Following the first alone would leave the front at 5.75.
                                 wall.transform().SetPosition({0, 1, 6});
                                 holder.transform().SetPosition({0, 0, 2});
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// A car's wheels cast their rays with a region gathered once: each ray meets what it would meet
// cast alone, to the bit, whatever it crosses (ground, a kerb on it, a turned ramp, a ball, a
// walker, a body, a trigger it passes through), and a ray leaving the region is cast alone.
TEST_F(EngineTest, RaysCastWithAGatheredRegionMeetWhatTheyMeetCastAlone) {
  Load(R"({"objects":[)" + GroundObject() + R"(,
    {"name":"Kerb","position":[1,0.1,0],"components":[{"type":"BoxCollider","size":[1,0.2,4]}]},
    {"name":"Ramp","position":[-1,0.2,1],"rotation":[20,30,0],
     "components":[{"type":"BoxCollider","size":[1.5,0.3,1.5]}]},
    {"name":"Ball","position":[0,0.5,-1.5],"components":[{"type":"SphereCollider","radius":0.5}]},
    {"name":"Walker","position":[-1.5,1,-1],"components":[{"type":"CharacterController"}]},
    {"name":"Crate","position":[1.5,2,-1.5],"components":[{"type":"Rigidbody"},
      {"type":"BoxCollider","size":[0.6,0.6,0.6]}]},
    {"name":"Zone","position":[0,0.5,0],"components":[
      {"type":"BoxCollider","isTrigger":true,"size":[2,1,2]}]}]})");
  Frames(20);
  ft::PhysicsWorld& world = *ft::PhysicsWorld::Of(engine);
  ft::PhysicsWorld::RayRegion region;
  // The straight rays stay inside this box: x and z reach 2.25 of 2.5, and the heights run from
  // 2.8 down to -0.5.
  world.Gather(region, btVector3(-2.5f, -1.0f, -2.5f), btVector3(2.5f, 3.0f, 2.5f));
  int hits = 0;
  // A step of 0.25 is exact in binary, so the loop does reach 2.25: 19 values per axis, 361
  // starting points, 1083 rays.
  for (float x = -2.25f; x <= 2.25f; x += 0.25f) {
    for (float z = -2.25f; z <= 2.25f; z += 0.25f) {
      const ft::Vec3 from(x, 2.8f, z);
      // Straight down, slanted, and one leaving the region at its side.
      for (const ft::Vec3 to : {ft::Vec3(x, -0.5f, z), ft::Vec3(x * 0.5f, -0.2f, z + 0.3f),
                                ft::Vec3(x + 4.0f, 0.5f, z)}) {
        const ft::PhysicsWorld::RayResult alone = world.CastRay(from, to, -1);
        const ft::PhysicsWorld::RayResult gathered = world.CastRay(from, to, -1, nullptr, &region);
        // Stops at the first different collider, since fractions and normals of two different
        // colliders say nothing.
        ASSERT_EQ(gathered.collider, alone.collider) << "from " << x << ", " << z;
        // Compared without tolerance: a region may cut down what is looked at, not change the
        // result.
        EXPECT_EQ(gathered.fraction, alone.fraction);
        EXPECT_EQ(gathered.normal, alone.normal);
        hits += alone.collider != nullptr;
      }
    }
  }
  // Without this, two casts that both missed everything would pass.
  EXPECT_GT(hits, 500) << "the rays meet something";
}

}  // namespace
}  // namespace fttest
