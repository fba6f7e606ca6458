/*
 * Plays sequences of key holds through a steering ramp in 0.02 s steps and checks the final value
 * and the size of each single change. Every table row starts a new ramp and runs its holds in
 * order on it, so a later hold begins where the one before it ended.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/vehicle/SteeringRamp.hpp"

namespace {

constexpr float kStep = 0.02f;

struct Hold {
  float wanted;
  float seconds;
};

struct RampCase {
  const char* name;
  std::vector<Hold> holds;
  float expected;
};

const RampCase kCases[] = {
    {"AKeyHeldATenthOfASecondTurnsAThird", {{1.0f, 0.1f}}, 0.3f},
    {"AKeyHeldAThirdOfASecondTurnsFully", {{-1.0f, 1.0f / 3.0f}}, -1.0f},
    {"HeldLongerStaysAtFullLock", {{1.0f, 2.0f}}, 1.0f},
    {"LetGoCentresInAThirdOfASecond", {{1.0f, 1.0f}, {0.0f, 1.0f / 3.0f}}, 0.0f},
    {"LetGoBrieflyIsStillTurning", {{1.0f, 1.0f}, {0.0f, 0.1f}}, 0.7f},
    {"TheOtherKeyCrossesTheCentre", {{1.0f, 1.0f}, {-1.0f, 0.5f}}, -0.5f},
    {"AHalfStickTurnsHalfway", {{0.5f, 1.0f}}, 0.5f},
    {"MoreThanFullIsFull", {{3.0f, 1.0f}}, 1.0f},
};

class SteeringRampTable : public testing::TestWithParam<RampCase> {};

TEST_P(SteeringRampTable, EasesTowardsTheKeysAndBackToTheCentre) {
  ft::SteeringRamp ramp;
  for (const Hold& h : GetParam().holds) {
    // Adding 0.5 rounds to the nearest step instead of cutting off. A third of a second is 16.67
    // steps and becomes 17; 16 steps of 0.06 would stop at 0.96, outside the tolerance.
    const int steps = static_cast<int>(h.seconds / kStep + 0.5f);
    float before = ramp.Value();
    for (int i = 0; i < steps; ++i) {
      const float now = ramp.Step(h.wanted, kStep);
      // Never more than a step's share of the full swing at once.
      ASSERT_LE(std::abs(now - before), kStep / ft::SteeringRamp::kRampSeconds + 1e-5f);
      before = now;
    }
  }
  EXPECT_NEAR(ramp.Value(), GetParam().expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Keys, SteeringRampTable, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
