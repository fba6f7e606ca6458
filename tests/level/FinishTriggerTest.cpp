/*
 * Plays through the ways a level can end in the main scene: arriving at the school gate, the
 * level-success sequence, and the count of defeated enemies. The tests call the handlers directly,
 * then step frames and check on which second the cameras, controls, success box, stored level and
 * money change. The order differs by route: the gate records the level at once and shows the box
 * at 4 s, while the sequence shows the box at 3 s and records at 4 s. A Timeline counts from the
 * trigger, so no frames may run between the trigger and its first check.
 */
#include <gtest/gtest.h>

#include "level/FadeSuccess.hpp"
#include "level/MainSceneHarness.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/media/ParticleSystem.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "services/QuestGame.hpp"
#include "services/TriggerScript.hpp"

namespace {

using fttest::kFramesPerSecond;
using fttest::MainSceneHarness;

ft::Collider& PlayerCollider(MainSceneHarness& h) {
  return *h.Player().Get<ft::Collider>();
}
ft::Collider& CarCollider(MainSceneHarness& h) {
  return *h.Car().Get<ft::Collider>();
}

// Found by position as the player's first child, so the order of that object's children matters
// here.
ft::GameObject& SuccessCamera(MainSceneHarness& h) {
  return *h.Player().Child(0);
}

// Runs to one frame before `second` after the trigger, checks `before`, then the frame at
// `second`, checks `after`.
struct Timeline {
  MainSceneHarness& h;
  int framesSinceTrigger = 0;
  // Seconds have to be given in rising order, as the frames to run are counted from the previous
  // check: after At(2), At(4) runs two seconds less one frame, checks, and runs the last frame.
  // The flag tells `check` whether the moment has come, so one lambda can state both sides by
  // comparing with it.
  template <class Check>
  void At(int second, Check check) {
    const int due = second * kFramesPerSecond;
    h.Frames(due - 1 - framesSinceTrigger);
    check(false);
    h.Frames(1);
    framesSinceTrigger = due;
    check(true);
  }
};

// Level 0's school gate reached on foot: the player gets out of the car on the way.
TEST(FinishTriggers, ArrivalOnFootRecordsAtOnceFadesAtTwoAndShowsTheBoxAtFour) {
  MainSceneHarness h(0);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  h.ConfirmInfoBox();
  h.Seconds(2.0);
  ASSERT_FALSE(h.Player().ActiveSelf());
  h.Object("GameController").Get<CarInteraction>()->CarExit();
  h.Seconds(2.1);
  // The walking controls are confirmed to be on here, so that finding them off after the arrival
  // means something.
  ASSERT_TRUE(h.Player().ActiveSelf());
  ASSERT_TRUE(gm.Joystick->ActiveSelf());
  ASSERT_TRUE(gm.ButonsCanvas->gameObject().ActiveSelf());
  ft::GameObject& finish = h.Object("Levels/Level0/Level0Content/SchoolGateFinish");
  FadeSuccess& arrival = *finish.Get<FadeSuccess>();
  arrival.OnTriggerEnter(PlayerCollider(h));

  // No frame has run since the trigger, so the checks from here to the timeline cover what the
  // handler does before it returns.
  EXPECT_TRUE(SuccessCamera(h).ActiveSelf());
  EXPECT_FALSE(gm.MainCamera->gameObject().ActiveSelf());
  EXPECT_FALSE(gm.Joystick->ActiveSelf());
  EXPECT_FALSE(gm.ButonsCanvas->gameObject().ActiveSelf());
  EXPECT_EQ(h.Store(ft::store_key::kLevel), 1);
  EXPECT_EQ(h.Store(ft::store_key::kSavedLevel), 1);
  EXPECT_EQ(h.Count("Proceed to Level 1"), 1);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_FALSE(finish.Child(i)->ActiveSelf()) << i;

  Timeline t{h};
  t.At(2, [&](bool due) { EXPECT_EQ(arrival.FadeSuccessImage->gameObject().ActiveSelf(), due); });
  t.At(4, [&](bool due) {
    EXPECT_EQ(gm.SuccessBox->ActiveSelf(), due);
    // The award comes in the same frame as the box, not with the recording of the level two lines
    // of play earlier.
    EXPECT_EQ(h.Store(ft::store_key::kTotalMoney), due ? 200 : 0);
  });

  // A second entry runs the whole arrival again with the same values.
  arrival.OnTriggerEnter(PlayerCollider(h));
  h.Seconds(4.0);
  // Repeating the arrival does not add up to level 2 or 400 in money. The saved level is already
  // 1, so there is no second log line either.
  EXPECT_EQ(h.Store(ft::store_key::kLevel), 1);
  EXPECT_EQ(h.Store(ft::store_key::kTotalMoney), 200);
  EXPECT_EQ(h.Count("Proceed to Level 1"), 1);
}

TEST(FinishTriggers, ArrivalByCarFreezesItAndKeepsTheDrivingControls) {
  MainSceneHarness h(0);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  h.ConfirmInfoBox();
  h.Seconds(2.0);
  ASSERT_FALSE(h.Player().ActiveSelf());
  FadeSuccess& arrival =
      *h.Object("Levels/Level0/Level0Content/SchoolGateFinish").Get<FadeSuccess>();
  arrival.OnTriggerEnter(CarCollider(h));

  // The collider passed in decides the kind of arrival: for the car the body is frozen and the
  // player's success camera stays off.
  EXPECT_EQ(h.Car().Get<ft::Rigidbody>()->Constraints(), ft::Rigidbody::kFreezeAll);
  EXPECT_EQ(h.Store(ft::store_key::kLevel), 1);
  EXPECT_EQ(h.Store(ft::store_key::kSavedLevel), 1);
  EXPECT_FALSE(SuccessCamera(h).ActiveSelf());
  EXPECT_TRUE(gm.ButonsCanvas->gameObject().ActiveSelf());

  Timeline t{h};
  t.At(2, [&](bool due) { EXPECT_EQ(arrival.FadeSuccessImage->gameObject().ActiveSelf(), due); });
  t.At(4, [&](bool due) {
    EXPECT_EQ(gm.SuccessBox->ActiveSelf(), due);
    EXPECT_EQ(gm.ButonsCanvas->gameObject().ActiveSelf(), !due);
  });
  // The box takes away the button bar but leaves the car canvas object active.
  EXPECT_TRUE(gm.CarCanvas->gameObject().ActiveSelf());
  EXPECT_EQ(h.Store(ft::store_key::kTotalMoney), 200);
}

TEST(FinishTriggers, OtherTagsFinishNothing) {
  MainSceneHarness h(0);
  ASSERT_TRUE(h.loaded);
  h.ConfirmInfoBox();
  ft::GameObject& stranger = h.engine.GetWorld().CreateObject("Stranger");
  ft::Collider& collider = stranger.Add<ft::BoxCollider>();
  h.Object("Levels/Level0/Level0Content/SchoolGateFinish")
      .Get<FadeSuccess>()
      ->OnTriggerEnter(collider);
  // Five seconds goes past the 4 s at which an arrival would show its box, so a sequence started
  // by mistake would be seen.
  h.Seconds(5.0);
  EXPECT_FALSE(h.Gm().SuccessBox->ActiveSelf());
  EXPECT_EQ(h.Store(ft::store_key::kLevel), 0);
}

TEST(FinishTriggers, LevelSuccessSequenceShowsTheBoxAtThreeAndRecordsAtFour) {
  MainSceneHarness h(5);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  h.ConfirmInfoBox();
  h.Frames(1);
  h.Object("GameController").Get<TriggerScript>()->StayinParking();
  EXPECT_TRUE(SuccessCamera(h).ActiveSelf());
  EXPECT_FALSE(gm.MainCamera->gameObject().ActiveSelf());
  EXPECT_FALSE(gm.Joystick->ActiveSelf());

  Timeline t{h};
  t.At(3, [&](bool due) {
    EXPECT_EQ(gm.SuccessBox->ActiveSelf(), due);
    EXPECT_EQ(h.Store(ft::store_key::kTotalMoney), due ? 200 : 0);
  });
  t.At(4, [&](bool due) {
    EXPECT_EQ(h.Store(ft::store_key::kLevel), due ? 6 : 5);
    // The saved level reads 0 until the recording raises it to 6.
    EXPECT_EQ(h.Store(ft::store_key::kSavedLevel), due ? 6 : 0);
  });
  // The view returns to the main camera three seconds after the box has appeared.
  t.At(6, [&](bool due) {
    EXPECT_EQ(SuccessCamera(h).ActiveSelf(), !due);
    EXPECT_EQ(gm.MainCamera->gameObject().ActiveSelf(), due);
  });
}

// The level-success sequence shows the box at 3 s and records the level at 4 s; a tap on Next
// or Again in between leaves the scene before that, and still keeps the level.
TEST(FinishTriggers, LeavingBetweenTheBoxAndTheRecordingStillRecordsTheLevel) {
  for (bool restart : {false, true}) {
    MainSceneHarness h(5, 0, fttest::WithExitScenes());
    ASSERT_TRUE(h.loaded);
    // With 5 saved, recording level 6 is a real rise and so produces the one log line counted
    // below.
    h.engine.Store().SetInt(ft::store_key::kSavedLevel, 5);
    h.ConfirmInfoBox();
    h.Frames(1);
    h.Object("GameController").Get<TriggerScript>()->StayinParking();
    h.Seconds(3.0);
    ASSERT_TRUE(h.Gm().SuccessBox->ActiveSelf());
    if (restart)
      h.Gm().SuccessRestart();
    else
      h.Gm().SuccessNext();
    // This passes the 4 s mark, so a recording that still came late after a restart would show as
    // level 6 instead of 5.
    h.Seconds(2.0);
    EXPECT_EQ(h.engine.CurrentScene(), restart ? "MainScene" : "LevelSelector");
    // Again plays the same level once more; Next goes on to the next one.
    EXPECT_EQ(h.Store(ft::store_key::kLevel), restart ? 5 : 6) << restart;
    EXPECT_EQ(h.Store(ft::store_key::kSavedLevel), 6) << restart;
    EXPECT_EQ(h.Count("Proceed to Level 6"), 1) << restart;
  }
}

TEST(FinishTriggers, WalkingIntoAFinishTriggerStartsTheSequenceAndHidesTheControls) {
  MainSceneHarness h(6);
  ASSERT_TRUE(h.loaded);
  h.ConfirmInfoBox();
  ft::GameObject& finish = h.engine.GetWorld().CreateObject("ParkingFinish");
  finish.Add<ft::BoxCollider>().isTrigger = true;
  ft::ParticleSystem& glow = finish.Add<ft::ParticleSystem>();
  TriggerScript& trigger = finish.Add<TriggerScript>();
  // The added components get a frame to start; the glow has to be playing before its stop can be
  // tested.
  h.Frames(1);
  ASSERT_TRUE(glow.IsPlaying());

  // The car does not set off this trigger, unlike the school gate, which accepts both car and
  // walking player.
  trigger.OnTriggerEnter(CarCollider(h));
  EXPECT_FALSE(SuccessCamera(h).ActiveSelf());
  EXPECT_TRUE(glow.IsPlaying());

  trigger.OnTriggerEnter(PlayerCollider(h));
  EXPECT_TRUE(SuccessCamera(h).ActiveSelf());
  EXPECT_FALSE(h.Gm().Joystick->ActiveSelf());
  // Here the canvas component is switched off, while the joystick is hidden by deactivating its
  // object.
  EXPECT_FALSE(h.Gm().CarCanvas->IsEnabled());
  EXPECT_FALSE(glow.IsPlaying());
  h.Seconds(4.0);
  EXPECT_EQ(h.Store(ft::store_key::kLevel), 7);
}

TEST(FinishTriggers, EnemyCountOfLevelFourBringsTheThirdEnemyAndEndsTheLevel) {
  MainSceneHarness h(4);
  ASSERT_TRUE(h.loaded);
  QuestGame& quest = *h.Object("GameController").Get<QuestGame>();
  EXPECT_EQ(quest.LevelID, 4);
  ASSERT_EQ(quest.value, 3);
  // The third enemy waits inactive while the count goes from 3 to 2 and joins when it reaches 1.
  ft::GameObject& third = *quest.QID[4].Enemies[2];
  EXPECT_FALSE(third.ActiveSelf());
  h.ConfirmInfoBox();

  quest.RemaningEnemies();
  EXPECT_EQ(h.log.back(), "Remaning Enemies2");
  EXPECT_FALSE(third.ActiveSelf());
  quest.RemaningEnemies();
  EXPECT_EQ(h.log.back(), "Remaning Enemies1");
  EXPECT_TRUE(third.ActiveSelf());
  EXPECT_FALSE(SuccessCamera(h).ActiveSelf());
  quest.RemaningEnemies();
  EXPECT_EQ(h.log.back(), "All enemies Dead");
  EXPECT_TRUE(SuccessCamera(h).ActiveSelf());
  // More defeats than enemies start the sequence again.
  quest.RemaningEnemies();
  EXPECT_EQ(h.Count("All enemies Dead"), 2);
  h.Seconds(4.0);
  // Both sequences write 4 + 1, so the level ends at 5 and not at 6.
  EXPECT_EQ(h.Store(ft::store_key::kLevel), 5);
}

TEST(FinishTriggers, LevelWithoutEnemiesCountsFromZero) {
  MainSceneHarness h(3);
  ASSERT_TRUE(h.loaded);
  QuestGame& quest = *h.Object("GameController").Get<QuestGame>();
  EXPECT_EQ(quest.LevelID, 3);
  EXPECT_EQ(quest.value, 0);
  // A count that starts at 0 must not be taken for a last enemy defeated, however long the level
  // runs.
  h.Seconds(10.0);
  EXPECT_EQ(h.Count("All enemies Dead"), 0);
}

}  // namespace
