/*
 * Checks what the level's boxes and buttons do to the controls, time scale, store and current
 * scene: pausing, failing, skipping, succeeding, restarting and turning tutorial pages. The tests
 * start a level in a harness, call GameManager methods directly in place of button presses, and
 * read the objects the manager points to. Effects are read straight after the call, except where a
 * delay or a scene change needs frames first. Sounds are counted from the start of the scene, so
 * expected totals include the click made by confirming the info box.
 */
#include <gtest/gtest.h>

#include <limits>

#include "level/MainSceneHarness.hpp"
#include "level/SuccessAds.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/media/AudioSource.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/ui/Image.hpp"

namespace {

using fttest::MainSceneHarness;

// Clip and volume are both part of the question, so a test has to name the volume at which the
// sound is played.
int OneShots(MainSceneHarness& h, const char* clip, float volume) {
  return h.Object("GameController").Get<ft::AudioSource>()->CountOneShots(clip, volume);
}

// True when all three are on. A false result means that at least one is hidden, so the driving
// test below checks them one by one.
bool WalkingControlsShown(GameManager& gm) {
  return gm.Joystick->ActiveSelf() && gm.TrackPad->ActiveSelf() && gm.CfppButtons[0]->ActiveSelf();
}

TEST(LevelControls, EscapeShowsThePauseBoxAndResumeStartsPlayUnderTheInfoBox) {
  MainSceneHarness h(3);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  h.Seconds(3.0);
  // The info box has not been confirmed, so the level stands still behind it; the key has to be
  // answered even at time scale 0.
  ASSERT_EQ(h.engine.TimeScale(), 0.0f);
  h.engine.GetInput().SetButton(ft::input::kEscape, true);
  h.Frames(1);
  EXPECT_TRUE(gm.PauseBox->ActiveSelf());
  // The key only shows the box: time scale and controls stay as they were.
  EXPECT_EQ(h.engine.TimeScale(), 0.0f);
  EXPECT_FALSE(gm.ButonsCanvas->gameObject().ActiveSelf());
  // Escape is released and a frame run so that the key is no longer down when Resume is tested.
  h.engine.GetInput().SetButton(ft::input::kEscape, false);
  h.Frames(1);
  gm.Resume();
  EXPECT_EQ(h.engine.TimeScale(), 1.0f);
  EXPECT_FALSE(gm.PauseBox->ActiveSelf());
  EXPECT_TRUE(gm.ButonsCanvas->gameObject().ActiveSelf());
  EXPECT_TRUE(WalkingControlsShown(gm));
  EXPECT_TRUE(gm.InfoBox->ActiveSelf());
  // The single click belongs to Resume; opening the box by key makes no sound.
  EXPECT_EQ(OneShots(h, "click", 0.1f), 1);
}

TEST(LevelControls, NKeyLeavesForTheLevelSelectorWhileTheLevelIsHeld) {
  MainSceneHarness h(5, 0, fttest::WithExitScenes());
  ASSERT_TRUE(h.loaded);
  h.Seconds(3.0);
  ASSERT_EQ(h.engine.TimeScale(), 0.0f);
  h.engine.GetInput().SetButton(ft::input::kN, true);
  h.Frames(1);
  EXPECT_EQ(h.engine.CurrentScene(), "LevelSelector");
  // Leaving this way is no success: the level stays 5 instead of moving on to 6.
  EXPECT_EQ(h.Store(ft::store_key::kLevel), 5);
}

TEST(LevelControls, PauseHoldsTheLevelAndHidesTheControls) {
  MainSceneHarness h(7);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  h.ConfirmInfoBox();
  h.Frames(1);
  gm.Pause();
  EXPECT_TRUE(gm.PauseBox->ActiveSelf());
  EXPECT_EQ(h.engine.TimeScale(), 0.0f);
  EXPECT_FALSE(gm.ButonsCanvas->gameObject().ActiveSelf());
  EXPECT_FALSE(WalkingControlsShown(gm));
  gm.Resume();
  EXPECT_TRUE(WalkingControlsShown(gm));
  // One click each for confirming the info box, Pause and Resume.
  EXPECT_EQ(OneShots(h, "click", 0.1f), 3);
}

TEST(LevelControls, ShowCanvasLeavesTheWalkingControlsHiddenWhileDriving) {
  MainSceneHarness h(0);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  h.ConfirmInfoBox();
  h.Seconds(2.0);
  // By now the player sits in the car and the walking figure is off. In that state ShowCanvas
  // brings back the button bar alone.
  ASSERT_FALSE(h.Player().ActiveSelf());
  gm.HideCanvas();
  gm.ShowCanvas();
  EXPECT_TRUE(gm.ButonsCanvas->gameObject().ActiveSelf());
  EXPECT_FALSE(gm.Joystick->ActiveSelf());
  EXPECT_FALSE(gm.TrackPad->ActiveSelf());
  EXPECT_FALSE(gm.CfppButtons[0]->ActiveSelf());
  // The car's own controls are not the button bar's.
  gm.HideCanvas();
  EXPECT_TRUE(gm.CarCanvas->gameObject().ActiveSelf());
}

TEST(LevelOutcome, FailureBoxTwiceWithinThreeSecondsPlaysTwiceAndEndsAsOnce) {
  MainSceneHarness h(3);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  h.ConfirmInfoBox();
  gm.ShowFailedBox();
  // Nothing else changes at once.
  EXPECT_FALSE(gm.FailedBox->ActiveSelf());
  EXPECT_TRUE(WalkingControlsShown(gm));
  h.Seconds(1.0);
  gm.ShowFailedBox();
  // The sound comes with each call, while the box waits three seconds.
  EXPECT_EQ(OneShots(h, "fail", 1.0f), 2);
  // This reaches 3 s after the first call, when its box is due. The second call's turn comes a
  // second later and finds the box already open, which has to change nothing.
  h.Seconds(2.0);
  EXPECT_TRUE(gm.FailedBox->ActiveSelf());
  EXPECT_FALSE(WalkingControlsShown(gm));
  h.Seconds(1.0);
  EXPECT_TRUE(gm.FailedBox->ActiveSelf());
  EXPECT_EQ(h.engine.TimeScale(), 1.0f);
}

TEST(LevelOutcome, SkipReplacesTheFailureBoxAndNoBringsItBack) {
  MainSceneHarness h(3);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  h.ConfirmInfoBox();
  gm.ShowFailedBox();
  h.Seconds(3.0);
  gm.SkipWindow();
  EXPECT_FALSE(gm.FailedBox->ActiveSelf());
  EXPECT_TRUE(gm.SkipBox->ActiveSelf());
  EXPECT_FALSE(gm.CarCanvas->IsEnabled());
  gm.SkipNO();
  EXPECT_FALSE(gm.SkipBox->ActiveSelf());
  // SkipNO goes through the failure again from its beginning: a second sound now, and the box only
  // after another three seconds.
  EXPECT_EQ(OneShots(h, "fail", 1.0f), 2);
  h.Seconds(3.0);
  EXPECT_TRUE(gm.FailedBox->ActiveSelf());
  gm.SkipWindow();
  gm.SkipYes();
  EXPECT_FALSE(gm.SkipBox->ActiveSelf());
  EXPECT_FALSE(gm.FailedBox->ActiveSelf());
  EXPECT_FALSE(WalkingControlsShown(gm));
}

TEST(LevelOutcome, SkipKeepsAFailureBoxWhoseImageIsDisabled) {
  MainSceneHarness h(3);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  gm.FailedBox->SetActive(true);
  // SkipWindow goes by the image and not by the object's active state: with the image disabled,
  // the box is left open beside the skip box.
  gm.FailedBox->Get<ft::Image>()->SetEnabled(false);
  gm.SkipWindow();
  EXPECT_TRUE(gm.FailedBox->ActiveSelf());
  EXPECT_TRUE(gm.SkipBox->ActiveSelf());
}

TEST(LevelOutcome, SuccessBoxAwardsTheStartTotalPlusTwoHundred) {
  // Each pair is the total at the start of the level and the total after the award. The largest
  // value less 200 lands exactly on the limit; less 199 the sum would be one past it and is held
  // there.
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {0, 200},
      {1000, 1200},
      {std::numeric_limits<std::int32_t>::max() - 200, std::numeric_limits<std::int32_t>::max()},
      // The award never passes the largest integer the store holds.
      {std::numeric_limits<std::int32_t>::max() - 199, std::numeric_limits<std::int32_t>::max()},
      {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()},
  };
  for (const auto& [start, awarded] : cases) {
    MainSceneHarness h(3, start);
    ASSERT_TRUE(h.loaded);
    // A reward video in between is replaced, and a second box writes the same total.
    h.engine.Store().SetInt(ft::store_key::kTotalMoney, 5);
    // For a start of 1000 the store holds 5 at this point, yet the result is 1200 and not 205,
    // because the award builds on the total the level began with.
    h.Gm().ShowSuccessBox();
    EXPECT_EQ(h.Store(ft::store_key::kTotalMoney), awarded) << start;
    h.Gm().ShowSuccessBox();
    EXPECT_EQ(h.Store(ft::store_key::kTotalMoney), awarded) << start;
    EXPECT_TRUE(h.Gm().SuccessBox->ActiveSelf());
    EXPECT_TRUE(h.Gm().successbool);
    EXPECT_EQ(h.engine.TimeScale(), 1.0f);
  }
}

TEST(LevelOutcome, SuccessRestartPlaysTheSameLevelAgain) {
  MainSceneHarness h(3, 0, fttest::WithExitScenes());
  ASSERT_TRUE(h.loaded);
  // A saved level of 6 is already above the 4 that LevelComplete reaches, so neither completing
  // nor restarting may change it.
  h.engine.Store().SetInt(ft::store_key::kSavedLevel, 6);
  h.Gm().LevelComplete();
  EXPECT_EQ(h.Store(ft::store_key::kLevel), 4);
  h.Gm().SuccessRestart();
  // LevelComplete has moved the key on to 4; the restart sets it back to 3, from which the new
  // scene takes its ID below.
  EXPECT_EQ(h.Store(ft::store_key::kLevel), 3);
  EXPECT_EQ(h.Store(ft::store_key::kSavedLevel), 6);
  // The new scene is built at the end of this frame and starts in the next.
  h.Frames(2);
  EXPECT_EQ(h.Gm().ID, 3);
}

TEST(LevelOutcome, RestartAndHomeLeaveForTheirScenes) {
  {
    MainSceneHarness h(4, 0, fttest::WithExitScenes());
    ASSERT_TRUE(h.loaded);
    h.Gm().Home();
    h.Frames(1);
    EXPECT_EQ(h.engine.CurrentScene(), "MainMenu");
  }
  {
    // Restart plays whatever "Level" holds: here the next level, already recorded.
    MainSceneHarness h(4, 0, fttest::WithExitScenes());
    ASSERT_TRUE(h.loaded);
    h.Gm().LevelComplete();
    h.Gm().Restart();
    h.Frames(2);
    EXPECT_EQ(h.engine.CurrentScene(), "MainScene");
    // Restart does not step the key back as SuccessRestart does: LevelComplete wrote 4 + 1, and
    // that is the level which starts.
    EXPECT_EQ(h.Gm().ID, 5);
  }
}

TEST(LevelOutcome, SuccessNextLeavesWithoutAClick) {
  MainSceneHarness h(7, 0, fttest::WithExitScenes());
  ASSERT_TRUE(h.loaded);
  h.Gm().SuccessNext();
  // Counted before the frame runs, as the scene change then takes the level's audio source away.
  EXPECT_EQ(OneShots(h, "click", 0.1f), 0);
  h.Frames(1);
  EXPECT_EQ(h.engine.CurrentScene(), "LevelSelector");
}

TEST(LevelOutcome, AdAfterSuccessByLevelIdentifier) {
  // Levels 0 to 10 go round the five moments in turn, id % 5 + 1, so 7 gives Combo3. Level 11
  // departs from this with Combo5 where the formula gives Combo2, and identifiers outside 0 to 11
  // have no ad.
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "Combo1"}, {1, "Combo2"},  {2, "Combo3"},
      {3, "Combo4"}, {4, "Combo5"},  {5, "Combo1"},
      {6, "Combo2"}, {7, "Combo3"},  {8, "Combo4"},
      {9, "Combo5"}, {10, "Combo1"}, {11, "Combo5"},
      {12, nullptr}, {-1, nullptr},  {std::numeric_limits<std::int32_t>::max(), nullptr}};
  for (const auto& [id, moment] : cases) {
    const std::optional<std::string_view> chosen = SuccessAdMoment(id);
    if (moment)
      EXPECT_EQ(chosen, std::optional<std::string_view>(moment)) << id;
    else
      EXPECT_FALSE(chosen.has_value()) << id;
  }
}

TEST(LevelOutcome, RatingAndPopupCloseTheirBoxes) {
  MainSceneHarness h(3);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  gm.RateBox->SetActive(true);
  gm.NoRate();
  EXPECT_FALSE(gm.RateBox->ActiveSelf());
  gm.RateBox->SetActive(true);
  gm.RateUs();
  EXPECT_FALSE(gm.RateBox->ActiveSelf());
  gm.VideoNotAvailPopup->SetActive(true);
  gm.NotAvilableOff();
  EXPECT_FALSE(gm.VideoNotAvailPopup->ActiveSelf());
  // Three boxes are closed but two clicks are heard, so one of the calls is silent.
  EXPECT_EQ(OneShots(h, "click", 0.1f), 2);
}

// One press of a tutorial button: `page` is the argument of TutorialFun, and activePage is the one
// page that may be showing afterwards.
struct TutorialCase {
  int page;
  int activePage;  // -1: none of the pages
  bool levelRestarted;
};

TEST(LevelOutcome, TutorialPagesTurnAndTheLastOneRestartsTheOpeningShot) {
  const TutorialCase cases[] = {
      {1, 1, false},
      {2, 2, false},
      // Past the last page: the level root, the task and the opening shot again.
      {3, -1, true},
      // No such page: only the click.
      {4, 2, false},
      {0, 0, false},
      {-3, 0, false}};
  for (const TutorialCase& c : cases) {
    MainSceneHarness h(2);
    ASSERT_TRUE(h.loaded);
    GameManager& gm = h.Gm();
    // Walk to the page before the one the button opens.
    for (int page = 1; page < c.page && page < 3; ++page) gm.TutorialFun(page);
    // For button 4 the walk has stopped at page 2, so that page must stay open; for 0 and -3 no
    // step was taken and page 0 still shows. Clicks and scheduled calls are compared with their
    // numbers at this point, since the start of the level and the walk may have added their own.
    const int clicksBefore = OneShots(h, "click", 0.1f);
    const std::size_t pendingBefore = h.engine.GetScheduler().Pending();
    // This marker survives a mere page turn and is overwritten when the level's start sets the
    // task again.
    gm.InfoText->text = "changed";
    gm.TutorialFun(c.page);
    EXPECT_EQ(OneShots(h, "click", 0.1f), clicksBefore + 1) << c.page;
    for (int page = 0; page < 3; ++page)
      EXPECT_EQ(gm.TutorialPanel[static_cast<std::size_t>(page)]->ActiveSelf(),
                page == c.activePage)
          << "button " << c.page << " page " << page;
    EXPECT_EQ(h.Store(ft::store_key::kTutorial), c.levelRestarted ? 1 : 0) << c.page;
    EXPECT_EQ(gm.InfoText->text,
              c.levelRestarted ? "Reach the vacation point and enjoy your vacation." : "changed");
    // Starting the opening shot again leaves exactly one more call waiting in the scheduler;
    // turning a page leaves none.
    EXPECT_EQ(h.engine.GetScheduler().Pending(), pendingBefore + (c.levelRestarted ? 1 : 0));
  }
}

TEST(LevelServices, FreezeStopsTheCarAndUnfreezeReleasesEveryConstraint) {
  MainSceneHarness h(0);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  ft::Rigidbody& body = *h.Car().Get<ft::Rigidbody>();
  // Releasing the car first gives a known state, so that kFreezeAll below is the work of
  // FreezPlayerCar.
  gm.UnFreezPlayerCar();
  EXPECT_EQ(body.Constraints(), ft::Rigidbody::kNone);
  gm.FreezPlayerCar();
  EXPECT_EQ(body.Constraints(), ft::Rigidbody::kFreezeAll);
  // A constraint set from outside the manager: the release clears the whole set and does not bring
  // an earlier one back.
  body.SetConstraints(ft::Rigidbody::kFreezeRotationX);
  gm.UnFreezPlayerCar();
  EXPECT_EQ(body.Constraints(), ft::Rigidbody::kNone);
}

TEST(LevelServices, FadeAndJoystickSwitchesTouchOnlyTheirObjects) {
  MainSceneHarness h(3);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  h.ConfirmInfoBox();
  gm.FadeImageOn();
  EXPECT_TRUE(gm.FadeImage->ActiveSelf());
  gm.FadeImageFalse();
  EXPECT_FALSE(gm.FadeImage->ActiveSelf());
  // HideGameGUI is narrower than HideCanvas: the joystick goes, while the track pad and the first
  // button stay.
  gm.HideGameGUI();
  EXPECT_FALSE(gm.Joystick->ActiveSelf());
  EXPECT_TRUE(gm.TrackPad->ActiveSelf());
  EXPECT_TRUE(gm.CfppButtons[0]->ActiveSelf());
  gm.ShowGameGUI();
  EXPECT_TRUE(gm.Joystick->ActiveSelf());
}

}  // namespace
