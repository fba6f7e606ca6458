/*
 * Steps rigid bodies through whole frames and checks where they end up after falling, being
 * frozen, teleported, stacked, or carrying a trigger child. The single-crate tests load the same
 * ground and crate and read the position back from the object's transform, so they also cover the
 * way from the simulation to the scene. One table pairs constraint masks with the axes that may
 * move; another changes the set of bodies before a copy of a crate is dropped on the first. A
 * crate is a unit box on ground at height 0, so at rest its centre is at 0.5.
 */
#include <gtest/gtest.h>

#include "PhysicsScenes.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace fttest {
namespace {

using RB = ft::Rigidbody;

class RigidbodyTest : public EngineTest {
 protected:
  // Loads a scene with the ground and one crate of mass 10 whose centre is at the given height,
  // and returns the body that the scene owns. The height is pasted into the JSON as text, 5
  // becoming 5.000000.
  RB& LoadCrate(float height = 5.0f) {
    Load(R"({"objects":[)" + GroundObject() + R"(,
      {"name":"Crate","position":[0,)" +
         std::to_string(height) + R"(,0],"components":[
        {"type":"Rigidbody","mass":10},{"type":"BoxCollider"}]}]})");
    return *Find("Crate").Get<RB>();
  }
  // Looks the crate up by name on each call, so a scene with a crate must be loaded first.
  ft::Vec3 At() { return Find("Crate").transform().Position(); }
};

TEST_F(RigidbodyTest, FallsAndComesToRestOnTheGround) {
  RB& crate = LoadCrate();
  Frames(30);
  EXPECT_LT(crate.Velocity().y, -1.0f);
  EXPECT_LT(At().y, 5.0f);
  Frames(180);
  EXPECT_NEAR(At().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(crate.Velocity()), 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, FreezingEveryAxisStopsItDeadAndReleasingLetsItGo) {
  RB& crate = LoadCrate(8.0f);
  // A sideways push on top of the fall, so that freezing has motion on two axes to stop.
  crate.SetVelocity({3.0f, 0.0f, 0.0f});
  Frames(20);
  crate.SetConstraints(RB::kFreezeAll);
  // Both velocities must be zero right after the call, before another frame runs.
  EXPECT_EQ(crate.Velocity(), ft::Vec3(0.0f));
  EXPECT_EQ(crate.AngularVelocity(), ft::Vec3(0.0f));
  const ft::Vec3 held = At();
  Frames(60);
  // Exact equality: a frozen body may not drift even by a rounding error.
  EXPECT_EQ(At(), held);
  crate.SetVelocity({0.0f, 5.0f, 0.0f});  // a push while frozen does nothing
  Frames(10);
  EXPECT_EQ(At(), held);
  crate.SetConstraints(RB::kNone);
  EXPECT_EQ(crate.Constraints(), RB::kNone);
  Frames(20);
  // The crate must drop at once. Had the upward push made while frozen been kept, it would rise
  // first.
  EXPECT_LT(At().y, held.y - 0.3f);
}

struct AxisCase {
  const char* name;
  // A combination of the freeze bits; axes left out of it stay free.
  std::int32_t constraints;
  ft::Vec3 push;
  ft::Vec3 moves;  // 1 where the position must change, 0 where it must hold
};

class RigidbodyAxisTest : public RigidbodyTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(RigidbodyAxisTest, FrozenAxesHoldWhileOthersMove) {
  const AxisCase& c = GetParam();
  // Starts well above the ground, so that contact with it neither stops nor shifts the crate.
  RB& crate = LoadCrate(20.0f);
  crate.SetConstraints(c.constraints);
  crate.SetVelocity(c.push);
  const ft::Vec3 start = At();
  Frames(30);
  const ft::Vec3 moved = glm::abs(At() - start);
  for (int axis = 0; axis < 3; ++axis) {
    // A free axis need only move clearly, while a held one must match its start exactly.
    if (c.moves[axis] > 0.0f)
      EXPECT_GT(moved[axis], 0.1f) << "axis " << axis;
    else
      EXPECT_EQ(moved[axis], 0.0f) << "axis " << axis;
  }
}

// Gravity acts in each row beside the push. With the height held, only the push along x and z
// shows; with x and z held, the push is lost and the fall alone remains. The last row has no push,
// so its movement comes from gravity.
INSTANTIATE_TEST_SUITE_P(
    Axes, RigidbodyAxisTest,
    ::testing::Values(
        AxisCase{"HeightHeld", RB::kFreezePositionY, {2, 0, 2}, {1, 0, 1}},
        AxisCase{
            "SlidesOnlyAlongX", RB::kFreezePositionY | RB::kFreezePositionZ, {2, 0, 2}, {1, 0, 0}},
        AxisCase{
            "FallsStraightDown", RB::kFreezePositionX | RB::kFreezePositionZ, {2, 0, 2}, {0, 1, 0}},
        AxisCase{"RotationOnlyFrozenStillFalls", RB::kFreezeRotation, {0, 0, 0}, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, ATeleportedBodyCarriesOnFromItsNewPlace) {
  RB& crate = LoadCrate();
  Frames(200);
  // The crate has come to rest by now, so the move must also set it falling again, from 3 down to
  // 0.5.
  Find("Crate").transform().SetPosition({10.0f, 3.0f, 0.0f});
  Frames(1);
  EXPECT_NEAR(At().x, 10.0f, 1e-3f);
  Frames(120);
  EXPECT_NEAR(At().x, 10.0f, 0.05f);
  EXPECT_NEAR(At().y, 0.5f, 0.02f);
  // The target is already at resting height, so x alone tells whether the body arrived.
  crate.MovePosition({-4.0f, 0.5f, 0.0f}, ft::Quat(1, 0, 0, 0));
  Frames(5);
  EXPECT_NEAR(At().x, -4.0f, 0.01f);
}

// Two crates rest on the ground; the world's bodies change (or not); then a crate dropped onto
// the first comes to rest on it, as on the ground, however the bodies came and went before.
struct StackCase {
  const char* name;
  // Runs once both crates rest. The first crate must stay where it is, since the drop is aimed at
  // it.
  void (*meanwhile)(ft::Engine& engine, ft::GameObject& crate, ft::GameObject& other);
};

class RigidbodyStackTest : public RigidbodyTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(RigidbodyStackTest, ACrateDroppedOnAnotherRestsOnIt) {
  Load(R"({"objects":[)" + GroundObject() + R"(,
    {"name":"Crate","position":[0,0.5,0],"components":[
      {"type":"Rigidbody","mass":10},{"type":"BoxCollider"}]},
    {"name":"Other","position":[6,0.5,0],"components":[
      {"type":"Rigidbody","mass":10},{"type":"BoxCollider"}]}]})");
  Frames(60);
  GetParam().meanwhile(engine, Find("Crate"), Find("Other"));
  Frames(30);
  // The copy starts with its underside at 2.0 and the resting crate's top is at 1.0, so it falls 1
  // m and stops with its centre at 1.5.
  ft::GameObject& dropped =
      engine.Instantiate(Find("Crate"), {0.0f, 2.5f, 0.0f}, ft::Quat(1, 0, 0, 0));
  // A second copy from the same height over bare ground serves as the comparison: it must come
  // down to 0.5.
  ft::GameObject& beside =
      engine.Instantiate(Find("Crate"), {0.0f, 2.5f, 6.0f}, ft::Quat(1, 0, 0, 0));
  Frames(150);
  EXPECT_NEAR(At().y, 0.5f, 0.02f);
  EXPECT_NEAR(dropped.transform().Position().y, 1.5f, 0.05f);
  EXPECT_NEAR(dropped.transform().Position().x, 0.0f, 0.05f);
  EXPECT_NEAR(beside.transform().Position().y, 0.5f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Meanwhile, RigidbodyStackTest,
    ::testing::Values(
        StackCase{"NothingChanges", [](ft::Engine&, ft::GameObject&, ft::GameObject&) {}},
        StackCase{"AnotherGoes", [](ft::Engine& engine, ft::GameObject&,
                                    ft::GameObject& other) { engine.Destroy(other); }},
        StackCase{"AnotherComes",
                  [](ft::Engine& engine, ft::GameObject& crate, ft::GameObject&) {
                    // Comes down at x = -6, clear of both crates and of the places where copies
                    // are dropped later.
                    engine.Instantiate(crate, {-6.0f, 3.0f, 0.0f}, ft::Quat(1, 0, 0, 0));
                  }},
        StackCase{"AnotherIsHeldInPlace",
                  [](ft::Engine&, ft::GameObject&, ft::GameObject& other) {
                    other.Get<RB>()->SetConstraints(RB::kFreezeAll);
                  }},
        // Its collider stays behind, fixed.
        StackCase{"AnotherLetsGoOfItsBody",
                  [](ft::Engine&, ft::GameObject&, ft::GameObject& other) {
                    other.Get<RB>()->SetEnabled(false);
                  }},
        StackCase{"AnotherIsSwitchedOff", [](ft::Engine&, ft::GameObject&,
                                             ft::GameObject& other) { other.SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, TriggerChildOfARigidBodyFollowsIt) {
  // A falling crate carries a trigger child down onto a static marker volume on the ground;
  // the sensor never reaches the ground itself, nor reports its own crate.
  Load(R"({"objects":[)" + GroundObject() + R"(,
    {"name":"Marker","position":[0,0.5,0],"components":[
      {"type":"SphereCollider","isTrigger":true,"radius":0.2}]},
    {"name":"Crate","position":[0,6,0],"components":[{"type":"Rigidbody"},{"type":"BoxCollider"}],
     "children":[{"name":"Sensor","components":[
       {"type":"SphereCollider","isTrigger":true,"radius":0.3},
       {"type":"TriggerProbe","label":"sensor"}]}]}]})");
  Frames(20);
  // The radii 0.3 and 0.2 meet once the centres are 0.5 apart, that is with the crate at height
  // 1.0, so early in the fall from 6 there is nothing to report.
  EXPECT_EQ(CountEvents("sensor", "Enter"), 0);
  Frames(200);
  EXPECT_EQ(CountEvents("sensor", "Enter"), 1);
  // At rest the sensor shares the marker's centre at 0.5, so it stays inside and keeps reporting.
  // Its lowest point is at 0.2, above the ground.
  EXPECT_GT(CountEvents("sensor", "Stay"), 100);
  for (const std::string& e : Events()) EXPECT_NE(e.find("Marker"), std::string::npos) << e;
}

}  // namespace
}  // namespace fttest
