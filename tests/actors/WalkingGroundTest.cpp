#include <gtest/gtest.h>

#include "actors/PlayerFixture.hpp"
#include "level/MainSceneHarness.hpp"
#include "platform/Input.hpp"
#include "platform/physics/CharacterController.hpp"

namespace {

using fttest::MainSceneHarness;
using fttest::PlayerFixture;

// A frame of gravity moves a walking player less than the controller's skin width, so each of
// these fails when a move that ended a skin width above the ground does not stand on it.

struct Gait {
  const char* name;
  bool sprinting;
  float speed;
};
const Gait kGaits[] = {{"walk", false, 6.0f}, {"sprint", true, 12.0f}};

// The flat fixture ground with the stick held forward (and Sprint for a sprint) for a second.
struct WalkingFixture {
  PlayerFixture f;
  explicit WalkingFixture(const Gait& gait) {
    f.In().SetAxis(ft::input::kVertical, 1.0f);
    f.In().SetButton(ft::input::kSprint, gait.sprinting);
    f.Frames(64);
  }
  ft::CharacterController& Controller() { return *f.Player().Get<ft::CharacterController>(); }
};

TEST(WalkingOnFlatGround, GroundedEveryFrameAtWalkAndSprintSpeed) {
  for (const Gait& gait : kGaits) {
    WalkingFixture run(gait);
    ASSERT_TRUE(run.f.loaded);
    ASSERT_EQ(run.f.Player().Get<PlayerMove>()->speed, gait.speed) << gait.name;
    const ft::Vec3 start = run.f.Player().transform().Position();
    int airborne = 0;
    for (int frame = 0; frame < 2 * 64; ++frame) {
      run.f.Frames(1);
      airborne += run.Controller().IsGrounded() ? 0 : 1;
    }
    EXPECT_EQ(airborne, 0) << gait.name;
    const ft::Vec3 moved = run.f.Player().transform().Position() - start;
    EXPECT_NEAR(moved.z, 2.0f * gait.speed, 0.1f) << gait.name;
    EXPECT_NEAR(moved.y, 0.0f, 1e-3f) << gait.name;
  }
}

TEST(WalkingOnFlatGround, JumpPressedOnAnyFrameTakesOff) {
  for (const Gait& gait : kGaits) {
    for (int offset = 0; offset < 6; ++offset) {
      WalkingFixture run(gait);
      ASSERT_TRUE(run.f.loaded);
      run.f.Frames(offset);
      const float ground = run.f.Player().transform().Position().y;
      run.f.In().SetButton(ft::input::kJump, true);
      run.f.Frames(1);
      EXPECT_TRUE(run.f.ModelAnimator().GetBool("jump")) << gait.name << " +" << offset;
      run.f.In().SetButton(ft::input::kJump, false);
      run.f.Frames(16);
      // 8 up and 20 down: a quarter second after take-off the player is over a metre up.
      EXPECT_GT(run.f.Player().transform().Position().y, ground + 1.0f)
          << gait.name << " +" << offset;
    }
  }
}

// Level 3 on foot at its spawn point in the real "MainScene", the joystick pushed forward for
// a second.
struct WalkingLevel {
  MainSceneHarness h{3};
  WalkingLevel() {
    h.ConfirmInfoBox();
    h.Frames(2);
    h.engine.GetInput().SetAxis(ft::input::kVertical, 1.0f);
    h.Seconds(1.0);
  }
  ft::CharacterController& Controller() { return *h.Player().Get<ft::CharacterController>(); }
};

TEST(WalkingInMainScene, GroundedEveryFrameForThreeSeconds) {
  WalkingLevel run;
  ASSERT_TRUE(run.h.loaded);
  const ft::Vec3 start = run.h.Player().transform().Position();
  int airborne = 0;
  for (int frame = 0; frame < 3 * fttest::kFramesPerSecond; ++frame) {
    run.h.Frames(1);
    airborne += run.Controller().IsGrounded() ? 0 : 1;
  }
  EXPECT_EQ(airborne, 0);
  const ft::Vec3 moved = run.h.Player().transform().Position() - start;
  EXPECT_GT(moved.x * moved.x + moved.z * moved.z, 4.0f) << "the player did not walk";
}

class JumpWhileWalkingInMainScene : public ::testing::TestWithParam<int> {};

TEST_P(JumpWhileWalkingInMainScene, TakesOffAtAnyFrame) {
  WalkingLevel run;
  ASSERT_TRUE(run.h.loaded);
  run.h.Frames(GetParam());
  const float ground = run.h.Player().transform().Position().y;
  run.h.engine.GetInput().SetButton(ft::input::kJump, true);
  run.h.Frames(1);
  run.h.engine.GetInput().SetButton(ft::input::kJump, false);
  run.h.Frames(fttest::kFramesPerSecond / 4);
  EXPECT_GT(run.h.Player().transform().Position().y, ground + 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Frames, JumpWhileWalkingInMainScene, ::testing::Values(0, 1, 2, 3, 4, 5));

}  // namespace
