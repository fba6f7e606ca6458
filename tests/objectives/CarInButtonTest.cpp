/*
 * Checks that the get-into-car button follows the player's distance to the car in level 3: it
 * shows on the way up, puts the player into the car when pressed, and hides on the way back. Both
 * tests place the player with StandBehindTheCar, then walk with WalkUntilCarInShows, which works
 * through the engine's input axis.
 */
#include <gtest/gtest.h>

#include "level/MainSceneHarness.hpp"
#include "platform/Input.hpp"
#include "platform/vehicle/CarController.hpp"

namespace {

using fttest::kFramesPerSecond;
using fttest::MainSceneHarness;

// Walks forward until the get-into-car button shows; the number of frames it took, or -1.
int WalkUntilCarInShows(MainSceneHarness& h, int maxFrames) {
  // The axis is still 1 after the return, so the player goes on walking until the caller sets
  // another value.
  h.engine.GetInput().SetAxis(ft::input::kVertical, 1.0f);
  for (int frame = 1; frame <= maxFrames; ++frame) {
    h.Frames(1);
    if (h.Gm().CarIn->gameObject().ActiveSelf()) return frame;
  }
  return -1;
}

// Level 3 on foot, the player eight metres behind the car along the street and facing it.
void StandBehindTheCar(MainSceneHarness& h) {
  h.ConfirmInfoBox();
  h.Frames(2);
  ft::Transform& car = h.Car().transform();
  ft::Transform& player = h.Player().transform();
  const ft::Vec3 start = car.Position() - car.Forward() * 8.0f;
  player.SetPosition({start.x, 0.0f, start.z});
  // Both points lie at height 0, so the player faces the car without tilting.
  player.LookAt({car.Position().x, 0.0f, car.Position().z});
}

TEST(GetIntoCarButton, WalkingUpToTheCarShowsItAndPressingItDrives) {
  MainSceneHarness h(3);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  StandBehindTheCar(h);
  h.Frames(2);
  ASSERT_FALSE(gm.CarIn->gameObject().ActiveSelf());

  ASSERT_GT(WalkUntilCarInShows(h, 5 * kFramesPerSecond), 0);
  h.engine.GetInput().SetAxis(ft::input::kVertical, 0.0f);
  h.Frames(1);
  ASSERT_TRUE(gm.CarIn->Press());
  h.Seconds(1.0);
  EXPECT_FALSE(h.Player().ActiveSelf());
  EXPECT_TRUE(gm.CarCamera->ActiveSelf());
  EXPECT_TRUE(gm.CarCanvas->gameObject().ActiveSelf());
  EXPECT_FALSE(gm.CarIn->gameObject().ActiveSelf());
}

TEST(GetIntoCarButton, WalkingAwayFromTheCarHidesIt) {
  MainSceneHarness h(3);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  StandBehindTheCar(h);
  ASSERT_GT(WalkUntilCarInShows(h, 5 * kFramesPerSecond), 0);
  // Replaces the forward input the helper left behind, so the player backs off.
  h.engine.GetInput().SetAxis(ft::input::kVertical, -1.0f);
  h.Seconds(3.0);
  EXPECT_FALSE(gm.CarIn->gameObject().ActiveSelf());
}

}  // namespace
