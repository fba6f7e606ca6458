#include <gtest/gtest.h>

#include <vector>

#include "autoplay/RoadGraph.hpp"

namespace {

using ft::Vec3;
using ft::autoplay::RoadGraph;

// A town of 100 m squared: a loop round it, a centre road north to south and a main street
// west to east, 8 m wide, each ending on the centre line of the loop's side it meets.
RoadStrips Town() {
  RoadStrips strips;
  const Vec3 east{1, 0, 0}, north{0, 0, 1};
  strips.Add({{0, 0, -50}, east, 50, 4});   // south
  strips.Add({{0, 0, 50}, east, 50, 4});    // north
  strips.Add({{-50, 0, 0}, north, 50, 4});  // west
  strips.Add({{50, 0, 0}, north, 50, 4});   // east
  strips.Add({{0, 0, 0}, north, 50, 4});    // centre
  strips.Add({{0, 0, 0}, east, 50, 4});     // main street
  return strips;
}

TEST(RoadGraph, RoadsMeetAtTheirCrossingsAndWhereOneEndsOnAnother) {
  // The four corners, the four places where a road ends on the loop, and the centre crossing.
  EXPECT_EQ(RoadGraph(Town()).NodeCount(), 9u);
}

TEST(RoadGraph, RoutesRunAlongTheRoadsToThePointNearestTheGoal) {
  const struct {
    const char* name;
    Vec3 from, heading, to;
    std::vector<Vec3> way;
  } cases[] = {
      {"AheadOnTheSameRoad", {-40, 0, 0}, {1, 0, 0}, {-20, 0, 2}, {{-40, 0, 0}, {-20, 0, 0}}},
      {"TurnsAtTheCrossing",
       {-40, 0, 0},
       {1, 0, 0},
       {0, 0, 30},
       {{-40, 0, 0}, {0, 0, 0}, {0, 0, 30}}},
      // 85 m behind against 115 m ahead: turning about costs more than the difference.
      {"TheWayAheadWinsOverAShorterOneBehind",
       {-40, 0, 0},
       {1, 0, 0},
       {-25, 0, 50},
       {{-40, 0, 0}, {0, 0, 0}, {0, 0, 50}, {-25, 0, 50}}},
      // 30 m behind against 170 m ahead.
      {"TurnsAboutWhenTheWayAheadIsFarLonger",
       {-40, 0, 0},
       {1, 0, 0},
       {-50, 0, 20},
       {{-40, 0, 0}, {-50, 0, 0}, {-50, 0, 20}}},
      {"AGoalOffTheRoadEndsAtItsNearestRoadPoint",
       {-40, 0, 0},
       {1, 0, 0},
       {30, 0, 10},
       {{-40, 0, 0}, {30, 0, 0}}},
  };
  const RoadGraph roads(Town());
  for (const auto& c : cases) {
    const std::vector<Vec3> way = roads.Route(c.from, c.heading, c.to);
    ASSERT_EQ(way.size(), c.way.size()) << c.name;
    for (std::size_t i = 0; i < way.size(); ++i) {
      EXPECT_NEAR(way[i].x, c.way[i].x, 1e-3f) << c.name << " point " << i;
      EXPECT_NEAR(way[i].z, c.way[i].z, 1e-3f) << c.name << " point " << i;
    }
  }
}

TEST(RoadGraph, NoRoadsNoRoute) {
  EXPECT_TRUE(RoadGraph(RoadStrips()).Route({0, 0, 0}, {1, 0, 0}, {10, 0, 0}).empty());
}

}  // namespace
