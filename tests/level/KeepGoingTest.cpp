// A child who just keeps going: full throttle or walking straight on for three minutes in every
// level of the real town. Nothing may fall below the ground for more than a moment, nothing may
// leave the town, and a car driven against something is freed.
#include <gtest/gtest.h>

#include "level/MainSceneHarness.hpp"
#include "platform/Input.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace {

using fttest::MainSceneHarness;

struct KeepGoingCase {
  const char* name;
  std::int32_t level;
  bool drives;
  float steer;  // held the whole time while driving
};

const KeepGoingCase kCases[] = {
    {"Level0Straight", 0, true, 0.0f}, {"Level0LittleSteer", 0, true, 0.15f},
    {"Level1Straight", 1, true, 0.0f}, {"Level1LittleSteer", 1, true, -0.15f},
    {"Level2Straight", 2, true, 0.0f}, {"Level2LittleSteer", 2, true, 0.15f},
    {"Level9Straight", 9, true, 0.0f}, {"Level9LittleSteer", 9, true, -0.15f},
    {"Level3Walk", 3, false, 0.0f},    {"Level4Walk", 4, false, 0.0f},
    {"Level5Walk", 5, false, 0.0f},    {"Level6Walk", 6, false, 0.0f},
    {"Level7Walk", 7, false, 0.0f},    {"Level8Walk", 8, false, 0.0f},
};

constexpr double kRunSeconds = 180.0;
// Inside the hedges all round the town, with room for a car's half length.
constexpr ft::Vec2 kTownMin{-152.0f, -92.0f};
constexpr ft::Vec2 kTownMax{144.0f, 116.0f};
// What "a moment" below the ground may last: the reset's fade out.
constexpr double kMomentSeconds = 0.6;
// The longest a car may sit pinned with the throttle down: the rule's wait, the fade and the
// slowing against the wall.
constexpr double kLongestPinnedSeconds = 5.5;

class KeepGoing : public testing::TestWithParam<KeepGoingCase> {};

TEST_P(KeepGoing, StaysInTheTownAboveTheGroundAndIsNeverStuck) {
  const KeepGoingCase& c = GetParam();
  MainSceneHarness h(c.level);
  ASSERT_TRUE(h.loaded);
  h.ConfirmInfoBox();
  h.Seconds(3.0);  // into the car behind the fade, in the driving levels
  ASSERT_EQ(h.Player().ActiveSelf(), !c.drives);

  // W on the keyboard writes both the walking axis and the throttle.
  ft::Input& input = h.engine.GetInput();
  input.SetAxis(ft::input::kVertical, 1.0f);
  input.SetAxis(ft::input::kThrottle, 1.0f);
  if (c.drives) input.SetAxis(ft::input::kSteer, c.steer);

  double belowSeconds[2] = {0.0, 0.0};  // the car's and the player's
  double stuckSeconds = 0.0;
  ft::Vec3 stuckFrom = h.Car().transform().Position();
  const int frames = static_cast<int>(kRunSeconds * fttest::kFramesPerSecond);
  for (int frame = 0; frame < frames; ++frame) {
    h.Frames(1);
    for (int i = 0; i < 2; ++i) {
      // A player struck down by the scorpions is removed: the car is still watched.
      const ft::GameObject* found = i == 0 ? h.Gm().PlayerVehicle.Get() : h.Gm().Player.Get();
      if (!found || !found->ActiveSelf()) continue;
      const ft::GameObject& o = *found;
      const ft::Vec3 at = o.transform().Position();
      ASSERT_TRUE(at.x > kTownMin.x && at.x < kTownMax.x && at.z > kTownMin.y && at.z < kTownMax.y)
          << o.name << " left the town at " << at.x << ", " << at.z << " after "
          << frame / fttest::kFramesPerSecond << " s";
      belowSeconds[i] = at.y < -0.5f ? belowSeconds[i] + fttest::kFrame : 0.0;
      ASSERT_LT(belowSeconds[i], kMomentSeconds)
          << o.name << " below the ground at " << at.x << ", " << at.z;
    }
    // The levels that drive may get the player out of the car on the way.
    const ft::GameObject* player = h.Gm().Player.Get();
    const bool driving = player && !player->ActiveSelf();
    const ft::Vec3 at = h.Car().transform().Position();
    if (!driving) continue;
    // A car the level holds (at a stop, at the finish) waits for the level, not for a reset.
    const bool held = h.Car().Get<ft::Rigidbody>()->Constraints() != ft::Rigidbody::kNone;
    if (held || glm::distance(at, stuckFrom) > 2.0f) {
      stuckFrom = at;
      stuckSeconds = 0.0;
    }
    stuckSeconds += fttest::kFrame;
    ASSERT_LT(stuckSeconds, kLongestPinnedSeconds)
        << "pinned at " << at.x << ", " << at.z << " after " << frame / fttest::kFramesPerSecond
        << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(RealTown, KeepGoing, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
