#include <gtest/gtest.h>

#include <string>

#include "autoplay/Eyes.hpp"
#include "level/GoalGuide.hpp"
#include "level/LevelSteps.hpp"
#include "level/MainSceneHarness.hpp"

namespace {

using fttest::MainSceneHarness;

float Apart(ft::Vec3 a, ft::Vec3 b) {
  return glm::length(a - b);
}

// Every button seen lies in the box at `box`: nothing under an open box is seen.
void OnlyButtonsOf(const ft::autoplay::Sight& sight, const std::string& box) {
  ASSERT_FALSE(sight.buttons.empty()) << box;
  for (const ft::autoplay::ShownButton& b : sight.buttons)
    EXPECT_EQ(b.object->Path().rfind(box + "/", 0), 0u) << b.object->Path() << " outside " << box;
}

TEST(Eyes, SeeTheWayOnlyWhileTheLevelShowsIt) {
  MainSceneHarness h(3);
  ASSERT_TRUE(h.loaded);
  ft::autoplay::Eyes eyes;
  // The opening shot: a step is current in the level, but nothing on screen shows it yet.
  const ft::autoplay::Sight opening = eyes.Look(h.engine);
  ASSERT_NE(h.engine.GetWorld().FindFirst<LevelSteps>()->Current(), nullptr);
  EXPECT_FALSE(opening.stepLine);
  EXPECT_FALSE(opening.goal);
  EXPECT_FALSE(opening.arrow);
  h.ConfirmInfoBox();
  h.Frames(1);
  const ft::autoplay::Sight playing = eyes.Look(h.engine);
  const GoalGuide& guide = *h.engine.GetWorld().FindFirst<GoalGuide>();
  ASSERT_TRUE(playing.stepLine);
  EXPECT_EQ(*playing.stepLine, guide.StepLine->text);
  // The goal is where the guide shows it: the glow standing on it.
  ASSERT_TRUE(playing.goal);
  ASSERT_NE(guide.Goal(), nullptr);
  EXPECT_LT(Apart(*playing.goal, guide.Goal()->transform().Position()), 1e-3f);
  ASSERT_TRUE(playing.arrow);
  ASSERT_TRUE(playing.me);
  EXPECT_LT(Apart(playing.me->at, h.Player().transform().Position()), 1e-3f);
  EXPECT_FALSE(playing.inCar);
  EXPECT_EQ(playing.screen, "MainScene");
}

TEST(Eyes, SeeOnlyTheButtonsAFingerCouldPress) {
  MainSceneHarness h(3);
  ASSERT_TRUE(h.loaded);
  ft::autoplay::Eyes eyes;
  h.Seconds(h.Gm().CutSceneNo[3].TimeOfScene);
  const ft::autoplay::Sight info = eyes.Look(h.engine);
  OnlyButtonsOf(info, "Dialogs/InfoBox");
  ASSERT_NE(info.Button("OK"), nullptr);
  h.Gm().InfoOK();
  h.Frames(1);
  const ft::autoplay::Sight playing = eyes.Look(h.engine);
  EXPECT_EQ(playing.Button("OK"), nullptr);
  h.Gm().Pause();
  h.Frames(1);
  const ft::autoplay::Sight paused = eyes.Look(h.engine);
  OnlyButtonsOf(paused, "Dialogs/PauseBox");
  EXPECT_NE(paused.Button("Resume"), nullptr);
}

}  // namespace
