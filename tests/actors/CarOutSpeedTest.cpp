#include <gtest/gtest.h>

#include <cmath>

#include "level/MainSceneHarness.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/CarController.hpp"

namespace {

using fttest::MainSceneHarness;

// Sets the car moving along its heading so that its reported speed reads exactly `kmh`.
void SetCarSpeed(ft::GameObject& car, float kmh) {
  auto* body = car.Get<ft::Rigidbody>();
  const auto* controller = car.Get<ft::CarController>();
  const ft::Vec3 heading = car.transform().Forward();
  float metresPerSecond = kmh / 3.6f;
  body->SetVelocity(heading * metresPerSecond);
  // Float rounding of the unit change: step to the neighbouring value that reads exactly.
  for (int i = 0; i < 64 && controller->CurrentSpeed() != kmh; ++i) {
    metresPerSecond =
        std::nextafter(metresPerSecond, controller->CurrentSpeed() < kmh ? 1e9f : 0.0f);
    body->SetVelocity(heading * metresPerSecond);
  }
}

struct SpeedCase {
  float kmh;
  bool shown;
};

class GetOutButtonAtSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(GetOutButtonAtSpeed, ShownUpToFiveIncludedHiddenAbove) {
  MainSceneHarness h(2);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  h.ConfirmInfoBox();
  h.Seconds(1.5);
  ASSERT_FALSE(h.Player().ActiveSelf());
  // Start from the opposite state so the physics step has to change it.
  gm.CarOut->gameObject().SetActive(!GetParam().shown);
  SetCarSpeed(h.Car(), GetParam().kmh);
  const float speed = h.Car().Get<ft::CarController>()->CurrentSpeed();
  ASSERT_NEAR(speed, GetParam().kmh, 1e-4f);
  // The boundary itself must be hit exactly; elsewhere the side of 5 is what counts.
  if (GetParam().kmh == 5.0f) {
    ASSERT_EQ(speed, 5.0f);
  }
  h.Object("GameController").Get<CarInteraction>()->FixedUpdate();
  EXPECT_EQ(gm.CarOut->gameObject().ActiveSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Speeds, GetOutButtonAtSpeed,
                         ::testing::Values(SpeedCase{0.0f, true}, SpeedCase{4.9f, true},
                                           SpeedCase{5.0f, true}, SpeedCase{5.01f, false},
                                           SpeedCase{30.0f, false}));

}  // namespace
