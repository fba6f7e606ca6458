// The park's pond is water: a child walking, jumping or driving at it from any side stops at
// its stone edge instead of going over the water.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "level/MainSceneHarness.hpp"
#include "platform/Input.hpp"

namespace {

using fttest::MainSceneHarness;

// The water's middle and half widths, east-west and north-south.
constexpr ft::Vec2 kPond{104.0f, -54.0f};
constexpr ft::Vec2 kWaterHalf{4.0f, 3.0f};

// How far inside the water's rim a point is: 1 at the middle, 0 on the rim, below 0 outside.
float OverWater(ft::Vec3 at) {
  const float x = (at.x - kPond.x) / kWaterHalf.x, z = (at.z - kPond.y) / kWaterHalf.y;
  return 1.0f - std::sqrt(x * x + z * z);
}

// Stands `o` at `metres` from the pond's middle in the direction `degrees` (0 is north, 90 east),
// facing the middle.
void FaceThePond(ft::GameObject& o, float degrees, float metres, float height) {
  const float a = degrees * std::numbers::pi_v<float> / 180.0f;
  const ft::Vec3 at{kPond.x + std::sin(a) * metres, height, kPond.y + std::cos(a) * metres};
  o.transform().SetPositionAndRotation(at, ft::EulerDegrees({0.0f, degrees + 180.0f, 0.0f}));
}

struct Approach {
  const char* name;
  float degrees;
  bool jumps;
};

class PondOnFoot : public testing::TestWithParam<Approach> {};

TEST_P(PondOnFoot, AWalkerStopsAtTheEdge) {
  MainSceneHarness h(5);  // on foot in the park
  ASSERT_TRUE(h.loaded);
  h.ConfirmInfoBox();
  h.Frames(2);
  ft::GameObject& player = h.Player();
  FaceThePond(player, GetParam().degrees, 8.0f, 0.1f);
  h.Seconds(0.3);
  ft::Input& input = h.engine.GetInput();
  input.SetAxis(ft::input::kVertical, 1.0f);
  float nearest = -1e9f;
  for (int frame = 0; frame < 4 * fttest::kFramesPerSecond; ++frame) {
    input.SetButton(ft::input::kJump, GetParam().jumps && frame % 32 == 0);
    h.Frames(1);
    nearest = std::max(nearest, OverWater(player.transform().Position()));
  }
  EXPECT_LT(nearest, 0.0f) << "the walker went over the water";
  EXPECT_GT(nearest, -0.6f) << "the walker came to the edge";
}

INSTANTIATE_TEST_SUITE_P(FromEverySide, PondOnFoot,
                         testing::Values(Approach{"FromTheEast", 90, false},
                                         Approach{"FromTheWest", 270, false},
                                         Approach{"FromTheNorth", 0, false},
                                         Approach{"FromTheSouth", 180, false},
                                         Approach{"FromTheNorthEast", 45, false},
                                         Approach{"FromTheSouthWest", 225, false},
                                         Approach{"JumpingFromTheEast", 90, true},
                                         Approach{"JumpingFromTheNorthWest", 315, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PondByCar, ACarStopsAtTheEdge) {
  MainSceneHarness h(2);  // driving
  ASSERT_TRUE(h.loaded);
  h.ConfirmInfoBox();
  h.Seconds(3.0);  // into the car behind the fade
  ASSERT_FALSE(h.Player().ActiveSelf());
  ft::GameObject& car = h.Car();
  FaceThePond(car, 110.0f, 13.0f, 0.6f);
  h.Seconds(0.5);
  h.engine.GetInput().SetAxis(ft::input::kThrottle, 1.0f);
  float nearest = -1e9f;
  for (int frame = 0; frame < 5 * fttest::kFramesPerSecond; ++frame) {
    h.Frames(1);
    const ft::Transform& t = car.transform();
    nearest = std::max(nearest, OverWater(t.Position() + t.Forward() * 2.0f));  // its nose
  }
  EXPECT_LT(nearest, 0.0f) << "the car's nose went over the water";
}

}  // namespace
