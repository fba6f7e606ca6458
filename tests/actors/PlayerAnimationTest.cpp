/*
 * Drives the player with a forward axis value and the sprint flag, then checks which animation its
 * model is given. The fixture's first argument picks the mode: true for `Animator` bools, false
 * for `Animation` clips, and the same table of cases runs through both. Each test first checks
 * that the fixture loaded, sets its input, then steps frames. The remaining tests cover stopped
 * time, being in the air, and the death clip.
 */
#include <gtest/gtest.h>

#include "actors/PlayerFixture.hpp"
#include "platform/LogCapture.hpp"
#include "platform/physics/CharacterController.hpp"

namespace {

using fttest::PlayerFixture;

struct BandCase {
  float mv;
  bool sprinting;
  const char* animatorBool;  // the one bool set true among idle, walk, run
  const char* clip;          // the clip faded to last
};

const BandCase kBands[] = {
    {0.5f, false, "walk", "walk"},   {0.0f, false, "idle", "idle"},
    {0.01f, false, "idle", "idle"},  {0.011f, false, "walk", "walk"},
    {-0.01f, false, "idle", "idle"}, {-0.5f, false, "walk", "idle"},
    {0.9f, false, "idle", "idle"},   {0.9f, true, "idle", "idle"},
    {0.91f, false, "walk", "walk"},  {0.91f, true, "run", "run"},
    {1.0f, true, "run", "run"},      {0.5f, true, "walk", "walk"},
};

class AnimationBands : public testing::TestWithParam<BandCase> {};

TEST_P(AnimationBands, AnimatorModeSetsOneBool) {
  const BandCase& c = GetParam();
  PlayerFixture f(true);
  ASSERT_TRUE(f.loaded);
  f.In().SetAxis(ft::input::kVertical, c.mv);
  f.Sprint().sprint = c.sprinting;
  // Standing still while the player settled set "idle", and nothing clears it but this test.
  f.ModelAnimator().SetBool("idle", false);
  f.Frames(1);
  // The table holds only on the ground; the air has its own rule, tested below.
  ASSERT_TRUE(f.Player().Get<ft::CharacterController>()->IsGrounded());
  for (const char* name : {"idle", "walk", "run"})
    EXPECT_EQ(f.ModelAnimator().GetBool(name), std::string(name) == c.animatorBool)
        << "mv " << c.mv << " bool " << name;
}

TEST_P(AnimationBands, ClipModeFadesToOneClip) {
  const BandCase& c = GetParam();
  PlayerFixture f(false);
  ASSERT_TRUE(f.loaded);
  f.In().SetAxis(ft::input::kVertical, c.mv);
  f.Sprint().sprint = c.sprinting;
  f.Frames(1);
  EXPECT_EQ(f.ModelClips().Current(), c.clip) << "mv " << c.mv;
}

INSTANTIATE_TEST_SUITE_P(Bands, AnimationBands, testing::ValuesIn(kBands));

TEST(PlayerAnimation, NothingIsTouchedWhileTheLevelIsHeld) {
  for (bool animatorMode : {false, true}) {
    PlayerFixture f(animatorMode);
    ASSERT_TRUE(f.loaded);
    f.In().SetAxis(ft::input::kVertical, 0.5f);
    f.engine.SetTimeScale(0.0f);
    // Counting the history rather than reading the current clip also catches the same clip being
    // played again.
    const std::size_t clipsBefore = f.ModelClips().History().size();
    const auto boolsBefore = f.ModelAnimator().Bools();
    f.Frames(4);
    EXPECT_EQ(f.ModelClips().History().size(), clipsBefore);
    EXPECT_EQ(f.ModelAnimator().Bools(), boolsBefore);
  }
}

TEST(PlayerAnimation, InTheAirShowsTheRunClipOrNoWalkOrRun) {
  for (bool animatorMode : {false, true}) {
    // The 40.0f start keeps the player off the ground for the single frame, which the assertion
    // below confirms.
    PlayerFixture f(animatorMode, "PlayerMove", 40.0f);
    ASSERT_TRUE(f.loaded);
    f.In().SetAxis(ft::input::kVertical, 0.5f);
    f.Frames(1);
    ASSERT_FALSE(f.Player().Get<ft::CharacterController>()->IsGrounded());
    if (animatorMode) {
      EXPECT_FALSE(f.ModelAnimator().GetBool("walk"));
      EXPECT_FALSE(f.ModelAnimator().GetBool("run"));
    } else {
      EXPECT_EQ(f.ModelClips().Current(), "run");
    }
  }
}

TEST(PlayerAnimation, StartSetsTheRunSpeedAndDeathPlaysItsClip) {
  PlayerFixture f(false);
  ASSERT_TRUE(f.loaded);
  const ft::Animation::ClipState* run = f.ModelClips().Find("run");
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->speed, 1.0f);
  std::vector<std::string> log;
  {
    // The capture lives only in this block, so it sees just what `AnimPlay` logs; the lines are
    // copied out before it goes.
    ft::LogCapture capture;
    f.Player().Get<PlayerAnimationC>()->AnimPlay();
    log = capture.lines;
  }
  EXPECT_EQ(log, std::vector<std::string>{"kjas"});
  EXPECT_EQ(f.ModelClips().Current(), "die");
}

}  // namespace
