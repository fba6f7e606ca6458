/*
 * Drives a character through the engine's input and checks the walking, jumping and sprinting that
 * result. Each case builds a fresh PlayerFixture, which has already settled on the ground unless
 * it starts high up, then sets axes or buttons, steps frames of 1/64 s and reads position, speed
 * or flags. Input stays as set until a test changes it, so a button counts as held across frames.
 */
#include <gtest/gtest.h>

#include <functional>

#include "actors/EnemyMove.hpp"
#include "actors/PlayerFixture.hpp"
#include "platform/physics/CharacterController.hpp"

namespace {

using fttest::PlayerFixture;

float Speed(PlayerFixture& f) {
  return f.Player().Get<PlayerMove>()->speed;
}

TEST(PlayerWalk, FollowsTheJoystickInThePlayersOwnAxes) {
  struct Case {
    float yaw, horizontal, vertical;
    ft::Vec3 direction;
  };
  // A yaw of 90 turns the player's forward from world +z to world +x, so the same stick push must
  // move it along x.
  const Case cases[] = {
      {0, 0, 1, {0, 0, 1}}, {0, 1, 0, {1, 0, 0}}, {90, 0, 1, {1, 0, 0}}, {180, 0, 1, {0, 0, -1}}};
  for (const Case& c : cases) {
    PlayerFixture f;
    ASSERT_TRUE(f.loaded);
    f.Player().transform().SetEulerAngles({0, c.yaw, 0});
    const ft::Vec3 start = f.Player().transform().Position();
    f.In().SetAxis(ft::input::kHorizontal, c.horizontal);
    f.In().SetAxis(ft::input::kVertical, c.vertical);
    f.Frames(64);
    ft::Vec3 moved = f.Player().transform().Position() - start;
    // Only the distance along the ground counts, so any change of height is dropped.
    moved.y = 0.0f;
    // One second at the walking speed of 6 units per second.
    EXPECT_NEAR(glm::length(moved), 6.0f, 0.2f) << c.yaw;
    EXPECT_GT(glm::dot(glm::normalize(moved), c.direction), 0.99f) << c.yaw;
  }
}

// Counts take-offs while Jump is held for three seconds.
int JumpsWhileHeld(const std::string& mover) {
  PlayerFixture f(false, mover);
  // A scene that fails to load gives -1, which no expected count can match.
  if (!f.loaded) return -1;
  f.In().SetButton(ft::input::kJump, true);
  int jumps = 0;
  float lastY = f.Player().transform().Position().y;
  bool rising = false;
  for (int i = 0; i < 3 * 64; ++i) {
    f.Frames(1);
    const float y = f.Player().transform().Position().y;
    // A take-off is the change from not rising to rising, so the many rising frames of one jump
    // count once. The 1e-4 margin keeps tiny height changes from counting.
    if (y > lastY + 1e-4f && !rising) ++jumps;
    rising = y > lastY + 1e-4f;
    lastY = y;
  }
  return jumps;
}

TEST(PlayerJump, HeldJumpJumpsOnceForThePlayerAndOnEveryLandingForASteeredCharacter) {
  EXPECT_EQ(JumpsWhileHeld("PlayerMove"), 1);
  // 8 up and 20 down: 0.8 s in the air, so three seconds hold three or four jumps.
  EXPECT_GE(JumpsWhileHeld("EnemyMove"), 3);
}

TEST(PlayerJump, JumpFlagsTheModelAndAirborneMotionKeepsItsTakeOffVelocity) {
  PlayerFixture f;
  ASSERT_TRUE(f.loaded);
  f.In().SetAxis(ft::input::kVertical, 1.0f);
  // The character needs to be walking at take-off, as that is the velocity it should keep in the
  // air.
  f.Frames(4);
  f.In().SetButton(ft::input::kJump, true);
  f.Frames(1);
  EXPECT_TRUE(f.ModelAnimator().GetBool("jump"));
  f.In().SetButton(ft::input::kJump, false);
  // Let go of the stick in the air: the character keeps going forward.
  f.In().SetAxis(ft::input::kVertical, 0.0f);
  const float z = f.Player().transform().Position().z;
  // 16 frames are a quarter second, well inside the 0.8 s flight, and should carry it 6 * 0.25 =
  // 1.5 units.
  f.Frames(16);
  ASSERT_FALSE(f.Player().Get<ft::CharacterController>()->IsGrounded());
  EXPECT_NEAR(f.Player().transform().Position().z - z, 6.0f * 16 / 64, 0.05f);
}

struct SprintStart {
  float vertical;
  float height;
  bool starts;
};

TEST(PlayerSprint, StartsOnlyOnTheGroundWithTheStickPastNinetyPercent) {
  // Exactly 0.9 is not enough. In the last case the stick is far enough, but the player starts 40
  // up and is still falling after the fixture's 8 settling frames.
  const SprintStart cases[] = {{0.95f, 0.0f, true},
                               {0.91f, 0.0f, true},
                               {0.9f, 0.0f, false},
                               {0.5f, 0.0f, false},
                               {0.95f, 40.0f, false}};
  for (const SprintStart& c : cases) {
    PlayerFixture f(false, "PlayerMove", c.height);
    ASSERT_TRUE(f.loaded);
    f.In().SetAxis(ft::input::kVertical, c.vertical);
    f.In().SetButton(ft::input::kSprint, true);
    f.Frames(1);
    EXPECT_EQ(f.Sprint().sprint, c.starts) << c.vertical << " at " << c.height;
    // The higher speed comes from the next frame.
    EXPECT_EQ(Speed(f), 6.0f);
    f.Frames(1);
    EXPECT_EQ(Speed(f), c.starts ? 12.0f : 6.0f) << c.vertical;
  }
}

TEST(PlayerSprint, EndsOnReleaseEasedStickStrikeOrShiftRelease) {
  struct Ending {
    const char* name;
    std::function<void(ft::Input&)> act;
  };
  const Ending endings[] = {
      {"sprint released", [](ft::Input& in) { in.SetButton(ft::input::kSprint, false); }},
      {"stick eased", [](ft::Input& in) { in.SetAxis(ft::input::kVertical, 0.01f); }},
      {"strike", [](ft::Input& in) { in.SetButton(ft::input::kFire, true); }},
      {"shift released", [](ft::Input& in) { in.SetButton(ft::input::kLeftShift, false); }},
  };
  for (const Ending& e : endings) {
    PlayerFixture f;
    ASSERT_TRUE(f.loaded);
    // Shift is held for every ending, so that the last one has something to release.
    f.In().SetButton(ft::input::kLeftShift, true);
    f.In().SetAxis(ft::input::kVertical, 1.0f);
    f.In().SetButton(ft::input::kSprint, true);
    f.Frames(4);
    ASSERT_EQ(Speed(f), 12.0f) << e.name;
    // Easing to a slow walk keeps the sprint.
    f.In().SetAxis(ft::input::kVertical, 0.3f);
    // 0.3 would be too little to start a sprint but does not end one; the "stick eased" case goes
    // down to 0.01 for that.
    f.Frames(2);
    ASSERT_TRUE(f.Sprint().sprint) << e.name;
    e.act(f.In());
    f.Frames(1);
    EXPECT_FALSE(f.Sprint().sprint) << e.name;
    // The speed drops in the same frame as the flag, whereas at the start it lags the flag by a
    // frame.
    EXPECT_EQ(Speed(f), 6.0f) << e.name;
  }
}

}  // namespace
