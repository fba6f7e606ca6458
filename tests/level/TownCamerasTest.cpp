// The cameras in the real town keep the child's view of the player and the car.
#include <gtest/gtest.h>

#include "level/DrawnShapes.hpp"
#include "level/MainSceneHarness.hpp"
#include "objectives/PickCheckPoint.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/media/Camera.hpp"
#include "platform/physics/Physics.hpp"

namespace {

using fttest::MainSceneHarness;

// The car parked with its back to something low in the town.
struct ParkedBy {
  const char* name;
  ft::Vec3 at;
  float yawDegrees;
  float top;  // of what stands behind it
};

class DrivingCameraInTown : public testing::TestWithParam<ParkedBy> {};

// Backed up to a hedge the driving camera looks over it at the car from its full distance,
// where it used to come in to the boot.
TEST_P(DrivingCameraInTown, LooksOverWhatStandsBehindTheCar) {
  const ParkedBy& spot = GetParam();
  MainSceneHarness h(0);
  ASSERT_TRUE(h.loaded);
  h.ConfirmInfoBox();
  h.Seconds(2.0);
  h.Car().transform().SetPositionAndRotation(spot.at, ft::EulerDegrees({0, spot.yawDegrees, 0}));
  // Turned right round, the camera takes its time to swing round behind.
  h.Seconds(5.0);
  const ft::Camera* camera = ft::Camera::Active(h.engine.GetWorld());
  ASSERT_NE(camera, nullptr);
  ASSERT_EQ(camera->gameObject().name, "CarCamera");
  const ft::Vec3 roof = h.Car().transform().Position() + ft::kWorldUp;
  const ft::Vec3 eye = camera->transform().Position();
  EXPECT_GT(glm::distance(eye, roof), 6.0f);
  EXPECT_GT(eye.y, spot.top);
  ft::RaycastHit hit;
  EXPECT_FALSE(ft::physics::Raycast(h.engine, eye, roof - eye, glm::distance(eye, roof), hit,
                                    ft::physics::kSightMask))
      << "the view of the car is blocked by " << hit.object->name;
}

INSTANTIATE_TEST_SUITE_P(
    Town, DrivingCameraInTown,
    testing::Values(ParkedBy{"WestEdgeHedge", {-148.0f, 0.6f, -30.0f}, 90.0f, 3.0f},
                    ParkedBy{"SouthEdgeHedge", {-111.0f, 0.6f, -87.0f}, 0.0f, 3.0f},
                    ParkedBy{"PicnicHedge", {40.0f, 0.6f, -30.0f}, 0.0f, 2.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// What the view shows through its camera of the one the child plays (the walker, or the car
// while driving): the camera stands in the open with nothing drawn over it (a roof, an awning),
// and sees the one it follows whole in the middle part of the picture, neither filling it nor
// lost in it.
void ExpectAClearView(MainSceneHarness& h, const std::string& when, const ft::GameObject* played) {
  const ft::Camera* camera = ft::Camera::Active(h.engine.GetWorld());
  ASSERT_NE(camera, nullptr) << when;
  const ft::Transform& eye = camera->transform();
  const std::string seen = when + ", through " + camera->gameObject().name;
  const fttest::DrawnShapes scene(h.engine.GetWorld(), played);
  const ft::GameObject* over = scene.Between(eye.Position(), eye.Position() + ft::kWorldUp * 2.5f);
  EXPECT_EQ(over, nullptr) << seen << ": the camera is in or under " << over->name;
  if (!played) return;
  const ft::Vec3 middle = played->transform().Position() + ft::kWorldUp * 0.8f;
  const ft::GameObject* between = scene.Between(eye.Position(), middle);
  EXPECT_EQ(between, nullptr) << seen << ": " << between->name << " hides " << played->name;
  const float distance = glm::distance(eye.Position(), middle);
  EXPECT_GT(distance, 3.0f) << seen;
  EXPECT_LT(distance, 20.0f) << seen;
  const float offCentre = glm::degrees(
      std::acos(std::min(glm::dot(eye.Forward(), (middle - eye.Position()) / distance), 1.0f)));
  EXPECT_LT(offCentre, 20.0f) << seen;
}

class LevelView : public testing::TestWithParam<int> {};

// Behind the info box, and after a few seconds of play with no hand on the controls.
TEST_P(LevelView, ShowsThePlayedOneClearlyFromTheStart) {
  const int level = GetParam();
  MainSceneHarness h(level);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  const bool drives = level <= 2 || level == 9;
  h.Seconds(gm.CutSceneNo[std::size_t(level)].TimeOfScene);
  ASSERT_TRUE(gm.InfoBox->ActiveSelf());
  // The cameras switched on with the info box take their places in the next frame.
  h.Frames(1);
  // The last level's opening shot goes on behind its info box.
  ExpectAClearView(h, "behind the info box",
                   level == 9 ? nullptr
                   : drives   ? &h.Car()
                              : &h.Player());
  gm.InfoOK();
  h.Seconds(4.0);
  ExpectAClearView(h, "after four seconds", drives ? &h.Car() : &h.Player());
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelView, testing::Range(0, 10));

// Where the child tells the teacher in level 5, between the hedges round the picnic tables,
// facing one way or another as they walked up.
struct TeacherVisit {
  const char* name;
  ft::Vec3 at;
  float yawDegrees;
};

class SuccessShot : public testing::TestWithParam<TeacherVisit> {};

// The success camera, in front of the player, shows them whole: with a hedge a few metres ahead
// of the player it rises over it (or comes in before it) rather than standing inside it.
TEST_P(SuccessShot, ShowsThePlayerClearlyAfterTheLastLine) {
  const TeacherVisit& visit = GetParam();
  MainSceneHarness h(5);
  ASSERT_TRUE(h.loaded);
  h.ConfirmInfoBox();
  ft::GameObject& teacher = h.Object("Levels/Level5/Level5Story/Teacher");
  teacher.SetActive(true);
  h.Player().transform().SetPositionAndRotation(visit.at,
                                                ft::EulerDegrees({0, visit.yawDegrees, 0}));
  h.Seconds(0.5);
  ASSERT_TRUE(h.Active("Levels/Level5/Level5Dialogue/DialoguePanel"));
  for (int line = 0; line < 4; ++line) {
    teacher.Get<PickCheckPoint>()->NextDialogue();
    h.Seconds(0.5);
  }
  ft::GameObject& shot = h.Object("Player/SuccessCamera");
  for (int frame = 0; frame < 10 * fttest::kFramesPerSecond && !shot.ActiveSelf(); ++frame)
    h.Frames(1);
  ASSERT_TRUE(shot.ActiveSelf());
  h.Seconds(1.0);
  ExpectAClearView(h, "the success shot", &h.Player());
}

INSTANTIATE_TEST_SUITE_P(
    Level5, SuccessShot,
    testing::Values(TeacherVisit{"WalkedUpFromTheWest", {46.0f, 0.0f, -31.2f}, 90.0f},
                    TeacherVisit{"FacingTheHedgeEast", {47.5f, 0.0f, -30.5f}, 90.0f},
                    TeacherVisit{"FacingTheHedgeSouth", {47.0f, 0.0f, -31.5f}, 180.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
