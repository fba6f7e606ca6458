// A left turn at the centre junction of the real town at full throttle, as a child drives it:
// from the home east along the main street, the left key held from a few metres before the
// junction until the car faces up the centre road, then straight on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "level/MainSceneHarness.hpp"
#include "platform/Input.hpp"

namespace {

using fttest::MainSceneHarness;

// The main street runs along x at z = 0 and the centre road along z at x = 0, both 8 m wide: a
// car 1.8 m wide is on them while its centre is this close to either centre line.
constexpr float kOnTheRoad = 4.0f - 0.9f;

class JunctionTurn : public testing::TestWithParam<float> {};

TEST_P(JunctionTurn, LeftAtFullThrottleStaysOnTheRoad) {
  const float steerFromX = GetParam();
  MainSceneHarness h(0);
  ASSERT_TRUE(h.loaded);
  // Level 0 leaves the home westward, for the loop road: turned round before the first frame to
  // face the centre.
  h.Car().transform().SetRotation(ft::LookRotation(ft::Vec3(1, 0, 0)));
  h.ConfirmInfoBox();
  h.Seconds(3.0);  // into the car behind the fade
  ft::Input& input = h.engine.GetInput();
  input.SetAxis(ft::input::kThrottle, 1.0f);
  const ft::Transform& car = h.Car().transform();
  bool turning = false;
  bool turned = false;
  for (int frame = 0; frame < 30 * fttest::kFramesPerSecond; ++frame) {
    h.Frames(1);
    const ft::Vec3 at = car.Position();
    if (!turned && at.x >= steerFromX) turning = true;
    if (turning && car.Forward().z >= 0.95f) {
      turning = false;
      turned = true;
    }
    input.SetAxis(ft::input::kSteer, turning ? -1.0f : 0.0f);
    ASSERT_LE(std::min(std::abs(at.z), std::abs(at.x)), kOnTheRoad)
        << "off the road at " << at.x << ", " << at.z;
    if (at.z > 40.0f) break;
  }
  EXPECT_TRUE(turned);
  EXPECT_GT(car.Position().z, 40.0f) << "up the centre road";
  EXPECT_GT(car.Forward().z, 0.95f);
}

INSTANTIATE_TEST_SUITE_P(SteerFromMetresBefore, JunctionTurn,
                         testing::Values(-12.0f, -10.0f, -8.0f), [](const auto& info) {
                           return std::to_string(static_cast<int>(-info.param));
                         });

}  // namespace
