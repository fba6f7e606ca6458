#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "actors/PlayerHealthBehaviour.hpp"
#include "level/MainSceneHarness.hpp"

namespace {

using fttest::MainSceneHarness;

// What the game can still do once the walking player has died and been removed.
struct AfterDeath {
  std::string name;
  std::function<void(MainSceneHarness&)> act;
};

class PlayerRemovedAfterDeath : public ::testing::TestWithParam<AfterDeath> {};

TEST_P(PlayerRemovedAfterDeath, ReadsAsNotOnFootAndNothingCrashes) {
  MainSceneHarness h(3);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  h.ConfirmInfoBox();
  h.Frames(2);
  h.Player().Get<PlayerHealthBehaviour>()->TakeDamage(1000);
  // Removed 0.2 s later; the physics steps after it read the player.
  h.Seconds(0.5);
  ASSERT_FALSE(gm.Player);
  EXPECT_FALSE(gm.CarOut->gameObject().ActiveSelf());

  GetParam().act(h);
  h.Seconds(3.0);
  EXPECT_FALSE(gm.Player);
  EXPECT_FALSE(gm.Joystick->ActiveSelf());
  EXPECT_FALSE(gm.CarOut->gameObject().ActiveSelf());
  EXPECT_FALSE(gm.FadeImage->ActiveSelf());
  EXPECT_TRUE(gm.FailedBox->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Actions, PlayerRemovedAfterDeath,
    ::testing::Values(AfterDeath{"PauseThenResume",
                                 [](MainSceneHarness& h) {
                                   h.Gm().Pause();
                                   h.Gm().Resume();
                                 }},
                      // The get-into-car button shown beside the car before the death stays up.
                      AfterDeath{"GetIntoCarPressed",
                                 [](MainSceneHarness& h) {
                                   h.Gm().CarIn->gameObject().SetActive(true);
                                   h.Gm().CarIn->Click();
                                 }},
                      AfterDeath{"GetOutOfCarRequested",
                                 [](MainSceneHarness& h) {
                                   h.Object("GameController").Get<CarInteraction>()->CarExit();
                                 }}),
    [](const ::testing::TestParamInfo<AfterDeath>& info) { return info.param.name; });

}  // namespace
