// How high a walker gets onto things: kerbs and low steps are walked up, a jump lands on what it
// clears (the jump's 8 m/s against a gravity of 20 m/s² lifts the feet about 1.5 m), and what is
// higher, a tall hedge or a parked car's cabin, stays out of reach however the walker jumps at it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "PlayerFixture.hpp"
#include "platform/Input.hpp"

namespace fttest {
namespace {

constexpr float kRadius = 0.4f;  // the player's capsule

struct ReachCase {
  const char* name;
  float height;  // of a box 6 m wide and 30 m deep across the walker's way
  bool jump;
  float gap;  // from the walker's capsule to the box's near face at the start
  bool onTop;
};

class JumpReach : public testing::TestWithParam<ReachCase> {};

TEST_P(JumpReach, GetsOntoWhatAStepOrAJumpClears) {
  const ReachCase& c = GetParam();
  const float nearFace = kRadius + c.gap;
  PlayerFixture f(false, "PlayerMove", 0.0f,
                  R"({"name":"Box","position":[0,)" + std::to_string(c.height / 2) + "," +
                      std::to_string(nearFace + 15.0f) +
                      R"(],"components":[{"type":"BoxCollider","size":[6,)" +
                      std::to_string(c.height) + R"(,30]}]},)");
  ASSERT_TRUE(f.loaded);
  ft::GameObject& player = f.Player();
  f.In().SetAxis(ft::input::kVertical, 1.0f);
  f.Frames(6);
  if (c.jump) f.In().SetButton(ft::input::kJump, true);
  f.Frames(1);
  f.In().SetButton(ft::input::kJump, false);
  float highest = 0.0f;
  for (int frame = 0; frame < 2 * 64; ++frame) {
    f.Frames(1);
    highest = std::max(highest, player.transform().Position().y);
  }
  const ft::Vec3 at = player.transform().Position();
  if (c.onTop) {
    EXPECT_NEAR(at.y, c.height, 0.05f);
    EXPECT_GT(at.z, nearFace);
  } else {
    EXPECT_NEAR(at.y, 0.0f, 0.05f) << "the feet got up to " << highest;
    EXPECT_LT(at.z, nearFace);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Heights, JumpReach,
    testing::Values(ReachCase{"KerbWalkedUp", 0.15f, false, 1.0f, true},
                    ReachCase{"StepWalkedUp", 0.3f, false, 1.0f, true},
                    ReachCase{"KneeHighBoxNotWalkedUp", 0.4f, false, 1.0f, false},
                    ReachCase{"LedgeNotWalkedUp", 0.6f, false, 1.0f, false},
                    ReachCase{"BenchJumpedOnto", 0.6f, true, 0.05f, true},
                    ReachCase{"LowWallJumpedOnto", 1.2f, true, 0.05f, true},
                    ReachCase{"LowWallJumpedOntoRunning", 1.2f, true, 1.0f, true},
                    ReachCase{"FenceJumpedOnto", 1.45f, true, 0.05f, true},
                    ReachCase{"HedgeNotClimbedStandingAtIt", 1.8f, true, 0.05f, false},
                    ReachCase{"HedgeNotClimbedRunningAtIt", 1.8f, true, 1.0f, false},
                    ReachCase{"WallNotClimbed", 2.5f, true, 0.05f, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct CarCase {
  const char* name;
  float yaw;  // of the car: 180 shows the walker its front, 90 its side
  bool jump;
  float gap;       // from the walker's capsule to the car's near face
  float standsOn;  // where the walker's feet end: the ground, or the bonnet
};

class ParkedCarReach : public testing::TestWithParam<CarCase> {};

// The parked car's body is 1.05 m high and its cabin 1.6 m. A jump at its side comes down beside
// it again; one at its front clears the bonnet and lands on it. No jump takes the walker into the
// cabin nor onto the roof.
TEST_P(ParkedCarReach, AJumpLandsBesideItOrOnTheBonnetNeverInTheCabin) {
  const CarCase& c = GetParam();
  const float halfDepth = c.yaw == 90.0f ? 0.9f : 2.0f;
  PlayerFixture f(false, "PlayerMove", 0.0f,
                  R"({"name":"Car","prefab":"prefabs/ParkedCar.json","position":[0,0,)" +
                      std::to_string(kRadius + c.gap + halfDepth) + R"(],"rotation":[0,)" +
                      std::to_string(c.yaw) + R"(,0]},)");
  ASSERT_TRUE(f.loaded);
  ft::GameObject& player = f.Player();
  const ft::Transform& cabin = f.engine.GetWorld().FindPath("Car/Cabin")->transform();
  const ft::Vec3 cabinHalf = cabin.LossyScale() / 2.0f;
  const float roof = cabin.Position().y + cabinHalf.y;
  f.In().SetAxis(ft::input::kVertical, 1.0f);
  f.Frames(6);
  if (c.jump) f.In().SetButton(ft::input::kJump, true);
  f.Frames(1);
  f.In().SetButton(ft::input::kJump, false);
  for (int frame = 0; frame < 2 * 64; ++frame) {
    f.Frames(1);
    const ft::Vec3 at = player.transform().Position();
    // The walker's middle in the cabin's own axes.
    const ft::Vec3 middle =
        glm::inverse(cabin.Rotation()) * (at + ft::Vec3{0.0f, 0.9f, 0.0f} - cabin.Position());
    const bool inCabin = std::abs(middle.x) < cabinHalf.x && std::abs(middle.z) < cabinHalf.z &&
                         at.y > 0.5f && at.y < roof - 0.1f;
    ASSERT_FALSE(inCabin) << "frame " << frame << ", feet at " << at.y;
  }
  EXPECT_NEAR(player.transform().Position().y, c.standsOn, 0.05f);
}

constexpr float kBonnet = 1.05f;

INSTANTIATE_TEST_SUITE_P(Approaches, ParkedCarReach,
                         testing::Values(CarCase{"SideWalkedAt", 90.0f, false, 1.0f, 0.0f},
                                         CarCase{"SideJumpedAt", 90.0f, true, 0.05f, 0.0f},
                                         CarCase{"SideJumpedAtRunning", 90.0f, true, 1.0f, 0.0f},
                                         CarCase{"FrontJumpedAt", 180.0f, true, 0.05f, kBonnet},
                                         CarCase{"FrontJumpedAtRunning", 180.0f, true, 1.0f,
                                                 kBonnet}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fttest
