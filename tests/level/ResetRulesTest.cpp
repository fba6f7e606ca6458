/*
 * Checks when a body counts as lost and where it is put back, as plain calculations with no engine
 * or scene. One half feeds ResetRules a position, an up direction and a pushing flag every 0.02 s
 * and looks at the first cause it reports. The other half asks RoadStrips for the nearest place on
 * two joined roads and compares the point and the facing. Both read tables whose row names become
 * test names, so a name must be unique and hold just letters, digits and underscores.
 */
#include <gtest/gtest.h>

#include <vector>

#include "level/ResetRules.hpp"
#include "level/RoadStrips.hpp"

namespace {

constexpr float kStep = 0.02f;

// One stretch of samples: the same sample repeated for a while, the body moving by `drift`
// metres per second along x.
struct Stretch {
  float seconds;
  ft::Vec3 at;
  ft::Vec3 up;
  bool pushing;
  float drift = 0.0f;
};

struct RulesCase {
  const char* name;
  std::vector<Stretch> stretches;
  ResetCause expected;  // first reported, in the last stretch (kNone: never)
};

constexpr ft::Vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr ft::Vec3 kOnItsSide{1.0f, 0.0f, 0.0f};
constexpr ft::Vec3 kRoad{10.0f, 0.5f, 10.0f};

// The timed rules are held from both sides: 1.9 s on its side stays and 2.02 s resets, 2.9 s of
// pushing stays and 3.1 s resets. The rocking row pushes for 3.1 s while x goes from 10 to 11.5,
// back to 10 and out again, so moving to and fro within 1.5 m must not restart the wait.
const RulesCase kRulesCases[] = {
    {"UprightOnTheRoadStays", {{20.0f, kRoad, kUp, false}}, ResetCause::kNone},
    {"DrivingAlongStays", {{20.0f, kRoad, kUp, true, 5.0f}}, ResetCause::kNone},
    {"BelowTheGroundAtOnce",
     {{kStep, {10.0f, -1.5f, 10.0f}, kUp, false}},
     ResetCause::kBelowGround},
    {"JustUnderTheSurfaceIsNotBelow",
     {{5.0f, {10.0f, -0.5f, 10.0f}, kUp, false}},
     ResetCause::kNone},
    {"OutsideTheTownAtOnce", {{kStep, {250.0f, 0.5f, 10.0f}, kUp, true}}, ResetCause::kOutsideTown},
    {"OnItsSideForTwoSeconds", {{2.02f, kRoad, kOnItsSide, false}}, ResetCause::kOnItsSide},
    {"OnItsSideBrieflyStays",
     {{1.9f, kRoad, kOnItsSide, false}, {10.0f, kRoad, kUp, false}},
     ResetCause::kNone},
    {"PushingWithoutMovingForThreeSeconds", {{3.1f, kRoad, kUp, true}}, ResetCause::kPinned},
    {"RockingAgainstAWallIsStillPinned",
     {{1.0f, kRoad, kUp, true, 1.5f},
      {1.0f, kRoad + ft::Vec3(1.5f, 0, 0), kUp, true, -1.5f},
      {1.1f, kRoad, kUp, true, 1.5f}},
     ResetCause::kPinned},
    {"PushingForLessThanThreeSecondsStays",
     {{2.9f, kRoad, kUp, true}, {10.0f, kRoad, kUp, false}},
     ResetCause::kNone},
    {"LettingGoStartsTheWaitAgain",
     {{2.0f, kRoad, kUp, true}, {0.1f, kRoad, kUp, false}, {2.0f, kRoad, kUp, true}},
     ResetCause::kNone},
    {"StandingStillWithoutPushingStays", {{30.0f, kRoad, kUp, false}}, ResetCause::kNone},
};

class ResetRulesTable : public testing::TestWithParam<RulesCase> {};

TEST_P(ResetRulesTable, ResetsExactlyWhenLost) {
  // One rules object runs through all stretches of a row, so its timers carry over from one
  // stretch to the next.
  ResetRules rules;
  rules.townMin = {-200.0f, -200.0f};
  rules.townMax = {200.0f, 200.0f};
  ResetCause first = ResetCause::kNone;
  const std::vector<Stretch>& stretches = GetParam().stretches;
  for (std::size_t s = 0; s < stretches.size() && first == ResetCause::kNone; ++s) {
    const Stretch& st = stretches[s];
    // Adding a half rounds to the nearest step: 2.02 / 0.02 can come out just under 101 in floats,
    // and plain truncation would then lose a step.
    const int steps = static_cast<int>(st.seconds / kStep + 0.5f);
    for (int i = 0; i < steps && first == ResetCause::kNone; ++i) {
      // Drift is counted from the stretch's own `at`, not from where the last stretch ended, so a
      // row that continues a movement must give the new start itself.
      const ft::Vec3 at = st.at + ft::Vec3(st.drift * kStep * i, 0.0f, 0.0f);
      first = rules.Step({at, st.up, st.pushing}, kStep);
      // Only the last stretch is long enough to be lost.
      if (first != ResetCause::kNone) {
        EXPECT_EQ(s + 1, stretches.size()) << "reset early, in stretch " << s << " step " << i;
      }
    }
  }
  EXPECT_EQ(first, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, ResetRulesTable, testing::ValuesIn(kRulesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResetRules, ClearForgetsTheTimers) {
  ResetRules rules;
  // 1.8 s on its side and pushing, twice: either rule would fire without the clear between.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 90; ++i)
      ASSERT_EQ(rules.Step({kRoad, kOnItsSide, true}, kStep), ResetCause::kNone) << round;
    rules.Clear();
  }
}

// Two roads of a T: one 100 m along x at z = 0, one 60 m along z at x = 30 (tops at y = 0.05).
RoadStrips TJunction() {
  RoadStrips strips;
  // The last value is half the length: this road covers x from -50 to 50 and the next one z from 0
  // to 60, so they meet at x = 30, z = 0.
  strips.Add({{0.0f, 0.05f, 0.0f}, {1.0f, 0.0f, 0.0f}, 50.0f});
  strips.Add({{30.0f, 0.05f, 30.0f}, {0.0f, 0.0f, 1.0f}, 30.0f});
  return strips;
}

struct PlacementCase {
  const char* name;
  ft::Vec3 from;
  ft::Vec3 heading;
  ft::Vec3 position;
  ft::Vec3 facing;
};

// A start at x = 90 is past the road's end at 50 and comes back to 40, the end less the 10 m
// margin the test passes. Heading (-0.3, 0, 1) points mostly across the road, but its x part is
// negative, so the facing is -x. A heading square to the road gives the strip's own direction.
const PlacementCase kPlacements[] = {
    {"BesideTheRoadFacingAlong",
     {10.0f, 0.6f, 7.0f},
     {1.0f, 0.0f, 0.2f},
     {10.0f, 0.05f, 0.0f},
     {1.0f, 0.0f, 0.0f}},
    {"FacingBackTurnsTheOtherWay",
     {10.0f, 0.6f, -7.0f},
     {-0.3f, 0.0f, 1.0f},
     {10.0f, 0.05f, 0.0f},
     {-1.0f, 0.0f, 0.0f}},
    {"NearerToTheSideRoad",
     {36.0f, -3.0f, 40.0f},
     {1.0f, 0.0f, 0.0f},
     {30.0f, 0.05f, 40.0f},
     {0.0f, 0.0f, 1.0f}},
    {"PastTheEndIsKeptOffTheEnd",
     {90.0f, 0.6f, 2.0f},
     {1.0f, 0.0f, 0.0f},
     {40.0f, 0.05f, 0.0f},
     {1.0f, 0.0f, 0.0f}},
    {"FarBelowTheGround",
     {-20.0f, -80.0f, -9.0f},
     {0.0f, 0.0f, -1.0f},
     {-20.0f, 0.05f, 0.0f},
     {1.0f, 0.0f, 0.0f}},
};

class RoadPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(RoadPlacement, PutsBackOnTheNearestRoadFacingAlongIt) {
  const PlacementCase& c = GetParam();
  const RoadStrips::Placement at = TJunction().Nearest(c.from, c.heading, 10.0f);
  EXPECT_NEAR(glm::distance(at.position, c.position), 0.0f, 1e-3f)
      << at.position.x << ", " << at.position.y << ", " << at.position.z;
  EXPECT_NEAR(glm::dot(at.facing, c.facing), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadPlacement, testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
