/*
 * Runs the opening of the game's ten levels in the main scene and checks what the game manager has
 * set up at each stage. A table row per level feeds three parameterised tests, which follow one
 * order: the level loads and its opening shot starts, the info box comes up and stops time, then
 * confirming the box starts play on foot or in the car. Each test builds its own harness, so no
 * scene state passes between cases. The plain tests at the end cover missing and out-of-range
 * stored levels, the shared camera's movement and the rain.
 */
#include <gtest/gtest.h>

#include "actors/PlayerAnimationC.hpp"
#include "actors/PlayerInputControllerC.hpp"
#include "level/MainSceneHarness.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/media/AudioSource.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/MiniMap.hpp"

namespace {

using fttest::MainSceneHarness;

// The id is also the index into Levels, CutSceneNo and PlayerSpawnPosition, so a row whose id does
// not match its level's place in those arrays checks the wrong objects.
struct LevelCase {
  std::int32_t id;
  const char* task;
  bool playerPlaced;  // at PlayerSpawnPosition id
  // Several levels can share an entry, so this is not the level id: levels 1, 5, 7 and 8 all use
  // entry 0, while level 9 uses entry 2.
  int carStart;       // entry of CarStartPosition, -1 keeps the authored placement
  bool ownCamera;     // opening shot on the record's own camera, else the shared one
  bool drives;        // InfoOK puts the player into the car
  // Must be 0 or 1, since the model expected to be hidden is looked up as 1 - model.
  int model;
};

const LevelCase kLevels[] = {
    {0, "Kids are ready for the School picnic! Take your Car to the School...", false, -1, true,
     true, 0},
    {1, "Drive the Car and pick your teacher from given point and reach the destination.", false, 0,
     true, true, 0},
    {2, "Reach the vacation point and enjoy your vacation.", false, 1, true, true, 0},
    {3, "Kids are enjoying. Prepare meal for them.", true, -1, true, false, 0},
    {4, "Play hide and seek with your friends and find two of your friends hiding somewhere.", true,
     -1, false, false, 1},
    {5, "Your friend is injured go to your teacher and tell her about him.", true, 0, false, false,
     1},
    {6, "Rain is coming! Call the kids inside and take your items.", true, 1, false, false, 0},
    {7, "There is a neighbour waiting for you. Go and have a chat with him.", true, 0, false, false,
     0},
    {8, "Go with kids and get plants and flowers for planting.", true, 0, false, false, 0},
    {9, "The trip is over... Drive back to the School.", true, 2, false, true, 0},
};

// Authored placements in "MainScene" that level 0 leaves alone.
constexpr ft::Vec3 kAuthoredPlayer{-116.0f, 0.0f, 6.0f};
constexpr ft::Vec3 kAuthoredCar{-114.0f, 0.6f, 0.0f};

// Ground placement: bodies settle a little during the first frame, so only x and z are compared.
void ExpectPlacedAt(const ft::GameObject& object, ft::Vec3 expected) {
  // Height is left out, but x and z must still agree within 0.05, so an object put at the wrong
  // spawn point fails.
  const ft::Vec3 at = object.transform().Position();
  EXPECT_NEAR(at.x, expected.x, 0.05f) << object.name;
  EXPECT_NEAR(at.z, expected.z, 0.05f) << object.name;
}

class LevelStart : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelStart, ShowsItsLevelPlacesAndStartsTheOpeningShot) {
  const LevelCase& c = GetParam();
  MainSceneHarness h(c.id);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  EXPECT_EQ(gm.ID, c.id);
  EXPECT_EQ(h.engine.TimeScale(), 1.0f);
  EXPECT_EQ(gm.PlayerHealth, 5);
  EXPECT_FALSE(gm.successbool);
  // Looks at all ten level objects, so one left switched on beside the right one fails too.
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(gm.Levels[static_cast<std::size_t>(i)]->ActiveSelf(), i == c.id) << "level " << i;
  EXPECT_EQ(gm.InfoText->text, c.task);

  ExpectPlacedAt(
      h.Player(),
      c.playerPlaced
          ? gm.PlayerSpawnPosition[static_cast<std::size_t>(c.id)]->transform().Position()
          : kAuthoredPlayer);
  ExpectPlacedAt(
      h.Car(),
      c.carStart >= 0
          ? gm.CarStartPosition[static_cast<std::size_t>(c.carStart)]->transform().Position()
          : kAuthoredCar);
  if (c.carStart >= 0) {
    const ft::Quat expected =
        gm.CarStartPosition[static_cast<std::size_t>(c.carStart)]->transform().Rotation();
    // A quaternion and its negative describe the same rotation, hence the absolute value. A dot
    // product of 0.999 allows about 5 degrees between the two, room for the car to settle in its
    // first frame.
    EXPECT_GT(std::abs(glm::dot(h.Car().transform().Rotation(), expected)), 0.999f);
  }

  const GameManager::StartCutScene& record = gm.CutSceneNo[static_cast<std::size_t>(c.id)];
  EXPECT_FALSE(gm.MainCamera->gameObject().ActiveSelf());
  // StartScene goes with the shared camera: true while that camera makes the opening shot, false
  // when the record brings its own. The record's camera is not touched in the else branch because
  // it may be null there.
  if (c.ownCamera) {
    EXPECT_TRUE(record.CutSceneCam->gameObject().ActiveSelf());
    EXPECT_FALSE(gm.CutSceneCam->gameObject().ActiveSelf());
    EXPECT_FALSE(gm.StartScene);
  } else {
    EXPECT_TRUE(gm.CutSceneCam->gameObject().ActiveSelf());
    EXPECT_TRUE(gm.StartScene);
  }

  // No controls during the opening shot.
  EXPECT_FALSE(gm.ButonsCanvas->gameObject().ActiveSelf());
  EXPECT_FALSE(gm.Joystick->ActiveSelf());
  EXPECT_FALSE(gm.TrackPad->ActiveSelf());
  EXPECT_FALSE(gm.CfppButtons[0]->ActiveSelf());

  PlayerActive& players = *h.Object("GameController").Get<PlayerActive>();
  ft::GameObject* model = players.PlayerModels[static_cast<std::size_t>(c.model)].Get();
  EXPECT_TRUE(model->ActiveSelf());
  EXPECT_FALSE(players.PlayerModels[static_cast<std::size_t>(1 - c.model)]->ActiveSelf());
  // Animation and input keep their own references to the model, so both must follow the choice;
  // otherwise the visible model would not be the one being moved or animated.
  EXPECT_EQ(h.Player().Get<PlayerAnimationC>()->mainModel.Get(), model);
  EXPECT_EQ(h.Player().Get<PlayerInputControllerC>()->mainModel.Get(), model);
  EXPECT_EQ(players.activeplayer.Get(), &h.Player());
  EXPECT_EQ(players.ID, c.id);
}

TEST_P(LevelStart, InfoBoxHoldsTheLevelAfterTheOpeningShot) {
  const LevelCase& c = GetParam();
  MainSceneHarness h(c.id);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  const GameManager::StartCutScene& record = gm.CutSceneNo[static_cast<std::size_t>(c.id)];
  // The start ran in frame 1; the box is due TimeOfScene seconds later.
  h.Frames(static_cast<int>(record.TimeOfScene * fttest::kFramesPerSecond) - 1);
  // Checked one frame early and again on the due frame, which pins the delay to a single frame.
  // The cast drops any part of a frame in TimeOfScene.
  EXPECT_FALSE(gm.InfoBox->ActiveSelf());
  h.Frames(1);
  EXPECT_TRUE(gm.InfoBox->ActiveSelf());
  EXPECT_EQ(h.engine.TimeScale(), 0.0f);

  // The view moves to the car already when the box appears, before the player gets in. Level 9
  // takes this branch too, so its record needs a camera although its opening shot uses the shared
  // one.
  if (c.drives) {
    EXPECT_TRUE(gm.CarCamera->ActiveSelf());
    EXPECT_FALSE(record.CutSceneCam->gameObject().ActiveSelf());
    EXPECT_FALSE(gm.MainCamera->gameObject().ActiveSelf());
  } else {
    EXPECT_TRUE(gm.MainCamera->gameObject().ActiveSelf());
    EXPECT_FALSE(gm.CarCamera->ActiveSelf());
    EXPECT_FALSE(record.CutSceneCam ? record.CutSceneCam->gameObject().ActiveSelf()
                                    : gm.CutSceneCam->gameObject().ActiveSelf());
  }
  // Level 9 keeps its shared camera moving after the box; the shared shots of 4 to 8 end.
  EXPECT_EQ(gm.StartScene, c.id == 9);

  // The held level runs no delayed call and moves no camera.
  const ft::Vec3 camera = gm.CutSceneCam->transform().Position();
  // Time scale is 0 here, so the five seconds that follow must leave the scheduler's count and the
  // camera exactly as they were.
  const std::size_t pending = h.engine.GetScheduler().Pending();
  h.Seconds(5.0);
  EXPECT_EQ(h.engine.GetScheduler().Pending(), pending);
  EXPECT_EQ(gm.CutSceneCam->transform().Position(), camera);
  EXPECT_TRUE(gm.InfoBox->ActiveSelf());
}

TEST_P(LevelStart, InfoOkStartsPlayOnFootOrInTheCar) {
  const LevelCase& c = GetParam();
  MainSceneHarness h(c.id);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  h.ConfirmInfoBox();
  EXPECT_EQ(h.engine.TimeScale(), 1.0f);
  EXPECT_FALSE(gm.InfoBox->ActiveSelf());
  EXPECT_EQ(h.Object("GameController").Get<ft::AudioSource>()->CountOneShots("click", 0.1f), 1);
  EXPECT_TRUE(gm.ButonsCanvas->gameObject().ActiveSelf());
  // The player is still on foot when the box closes.
  EXPECT_TRUE(gm.Joystick->ActiveSelf());
  // Getting into the car takes a while after the box closes, so the driving levels show the
  // joystick first and lose it only within these two seconds.
  h.Seconds(2.0);
  EXPECT_EQ(h.Player().ActiveSelf(), !c.drives);
  EXPECT_EQ(gm.CarCanvas->gameObject().ActiveSelf(), c.drives);
  EXPECT_EQ(gm.CarCamera->ActiveSelf(), c.drives);
  EXPECT_EQ(gm.Joystick->ActiveSelf(), !c.drives);
  EXPECT_EQ(gm.TrackPad->ActiveSelf(), !c.drives);
  EXPECT_EQ(gm.CfppButtons[0]->ActiveSelf(), !c.drives);
  EXPECT_EQ(gm.MiniMap->Get<ft::MiniMap>()->Target(), c.drives ? &h.Car() : &h.Player());
  EXPECT_FALSE(gm.FadeImage->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelStart, testing::ValuesIn(kLevels),
                         [](const testing::TestParamInfo<LevelCase>& info) {
                           // Names the cases Level0 to Level9; GoogleTest needs these names to be
                           // unique and made of letters, digits or underscores.
                           return "Level" + std::to_string(info.param.id);
                         });

// The plain tests run as LevelStart.*, while the parameterised ones run as
// EveryLevel/LevelStart.*, so a filter on the first pattern alone leaves out the per-level cases.
TEST(LevelStart, MissingLevelKeyPlaysLevelZero) {
  MainSceneHarness h(std::nullopt);
  ASSERT_TRUE(h.loaded);
  EXPECT_EQ(h.Gm().ID, 0);
  EXPECT_TRUE(h.Gm().Levels[0]->ActiveSelf());
  // Falling back to level 0 must not write the key, so a fresh store stays empty of it after a
  // start.
  EXPECT_FALSE(h.engine.Store().HasKey(ft::store_key::kLevel));
}

// The store holds 10 after the last level, and a damaged store anything: the nearest level is
// played and the store is left as it is.
TEST(LevelStart, LevelOutsideTheTenPlaysTheNearest) {
  // Both ends of the 32-bit range are tried. The lowest is written as a subtraction because
  // 2147483648 by itself does not fit a 32-bit int.
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {10, 9}, {11, 9}, {2147483647, 9}, {-1, 0}, {-2147483647 - 1, 0}};
  for (const auto& [stored, played] : cases) {
    MainSceneHarness h(stored);
    ASSERT_TRUE(h.loaded);
    EXPECT_EQ(h.Gm().ID, played) << stored;
    EXPECT_TRUE(h.Gm().Levels[static_cast<std::size_t>(played)]->ActiveSelf()) << stored;
    EXPECT_EQ(h.Store(ft::store_key::kLevel), stored);
    // Going on through the info box shows that the level played can be started, not just loaded.
    h.ConfirmInfoBox();
    EXPECT_FALSE(h.Gm().InfoBox->ActiveSelf()) << stored;
  }
}

TEST(LevelStart, SharedCameraMovesTowardsItsTargetAtTwoUnitsPerSecond) {
  MainSceneHarness h(4);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  const ft::Vec3 target = gm.CutSceneNo[4].TargetPoint->transform().Position();
  const ft::Quat startRotation = gm.CutSceneNo[4].StartPoint->transform().Rotation();
  ft::Transform& camera = gm.CutSceneCam->transform();
  for (int frame = 0; frame < 10; ++frame) {
    const float before = glm::distance(camera.Position(), target);
    h.Frames(1);
    // The distance shrinks by the full step only when the camera heads straight for the target; a
    // sideways drift would give less. The target must therefore be more than ten steps away.
    EXPECT_NEAR(before - glm::distance(camera.Position(), target), 2.0f * fttest::kFrame, 1e-4f);
  }
  // It slides; it does not turn.
  EXPECT_GT(std::abs(glm::dot(camera.Rotation(), startRotation)), 0.9999f);
}

TEST(LevelStart, LevelNineCameraKeepsMovingAfterTheInfoBoxAndStopsOnItsTarget) {
  MainSceneHarness h(9);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  h.ConfirmInfoBox();
  const ft::Vec3 before = gm.CutSceneCam->transform().Position();
  h.Frames(8);
  EXPECT_TRUE(gm.StartScene);
  EXPECT_NE(gm.CutSceneCam->transform().Position(), before);
  // Far enough for 22 s at 2 units per second; it lands on the target and stays there.
  h.Seconds(30.0);
  // Compared exactly, without a tolerance, so the last step has to end on the target rather than
  // just short of it or beyond. Thirty seconds at 2 units per second would cover 60 units, well
  // over the 44 or so needed.
  EXPECT_EQ(gm.CutSceneCam->transform().Position(),
            gm.CutSceneNo[9].TargetPoint->transform().Position());
}

TEST(LevelStart, RainFallsDuringLevelSixOnly) {
  // Levels 5 and 7 are the neighbours on either side, and the rain is checked both during the
  // opening shot and two seconds into play.
  for (std::int32_t level : {5, 6, 7}) {
    MainSceneHarness h(level);
    ASSERT_TRUE(h.loaded);
    EXPECT_EQ(h.Gm().RainEffect->ActiveSelf(), level == 6) << level;
    h.ConfirmInfoBox();
    h.Seconds(2.0);
    EXPECT_EQ(h.Gm().RainEffect->ActiveSelf(), level == 6) << level;
  }
}

}  // namespace
