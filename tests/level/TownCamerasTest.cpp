// The cameras in the real town keep the child's view of the player and the car.
#include <gtest/gtest.h>

#include "level/MainSceneHarness.hpp"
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

}  // namespace
