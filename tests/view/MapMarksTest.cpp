// The minimap turns with the one it follows and marks the goal with a star: the star sits where
// the map camera draws the goal, and on the map's edge, in the goal's direction, when the goal
// lies beyond it.
#include <gtest/gtest.h>

#include "view/MapMarks.hpp"

namespace {

using ft::Vec2;
using ft::Vec3;

struct MarkCase {
  const char* name;
  Vec3 heading;
  Vec3 toGoal;
  Vec2 mark;  // pixels from the centre at a pixel a metre, on a map 100 pixels each way
};

const Vec3 kNorth{0, 0, 1}, kEast{1, 0, 0}, kSouth{0, 0, -1}, kWest{-1, 0, 0};

const MarkCase kMarks[] = {
    {"AheadIsUp", kNorth, {0, 0, 10}, {0, 10}},
    {"EastIsRightFacingNorth", kNorth, {10, 0, 0}, {10, 0}},
    {"NorthIsLeftFacingEast", kEast, {0, 0, 10}, {-10, 0}},
    {"NorthIsRightFacingWest", kWest, {0, 0, 10}, {10, 0}},
    {"BehindIsDown", kSouth, {0, 0, 30}, {0, -30}},
    {"HeightDoesNotCount", kNorth, {5, 40, 5}, {5, 5}},
    {"FarEastOnTheRightEdge", kNorth, {1000, 0, 0}, {100, 0}},
    {"FarBehindOnTheBottomEdge", kSouth, {0, 0, 500}, {0, -100}},
    {"FarDiagonalInTheCorner", kNorth, {1000, 0, 1000}, {100, 100}},
    {"BeyondKeepsItsDirection", kNorth, {400, 0, 200}, {100, 50}},
};

class MapMark : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MapMark, SitsWhereTheMapShowsTheGoalOrOnItsEdge) {
  const MarkCase& c = GetParam();
  const Vec2 room{100, 100};
  const Vec2 mark = ft::view::GoalMarkOffset(c.toGoal, c.heading, 1.0f, room);
  EXPECT_NEAR(mark.x, c.mark.x, 1e-3f);
  EXPECT_NEAR(mark.y, c.mark.y, 1e-3f);
  // Inside the map the star covers the goal as the map camera draws it.
  if (std::abs(mark.x) < room.x && std::abs(mark.y) < room.y) {
    const Vec3 at{30, 0, -70};
    const ft::view::SceneCamera top = ft::view::MapCamera(at, c.heading, room.y, 1.0f);
    const glm::vec4 clip = top.projection * top.view * glm::vec4(at + c.toGoal, 1.0f);
    EXPECT_NEAR(clip.x / clip.w * room.x, mark.x, 1e-2f);
    EXPECT_NEAR(clip.y / clip.w * room.y, mark.y, 1e-2f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MapMark, ::testing::ValuesIn(kMarks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
