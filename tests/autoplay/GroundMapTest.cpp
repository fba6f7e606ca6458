#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "autoplay/GroundMap.hpp"
#include "level/MainSceneHarness.hpp"
#include "platform/physics/Physics.hpp"

namespace {

using ft::Vec3;
using ft::autoplay::GroundMap;

// A small ground drawn in rows of metre squares, north (+z) up: '.' open ground, '#' a hedge a
// body does not pass, '=' a bed a little higher than a step, '_' a kerb lower than one, ' '
// nothing to stand on. Square (0, 0) is the first character of the last row. It is looked at as
// the game looks: the top of the square under the point, with no room where a square within a
// body's width stands higher than a step above it.
struct Drawn {
  std::vector<std::string> rows;
  float body = 0.3f;  // half the width of the body the ground is looked at with

  char At(Vec3 p) const {
    const int x = int(std::floor(p.x)), z = int(std::floor(p.z));
    if (z < 0 || z >= int(rows.size())) return ' ';
    const std::string& row = rows[rows.size() - 1 - z];
    return x < 0 || x >= int(row.size()) ? ' ' : row[x];
  }
  static std::optional<float> Height(char square) {
    switch (square) {
      case '.':
        return 0.0f;
      case '_':
        return 0.2f;
      case '=':
        return 0.4f;
      case '#':
        return 2.0f;
      default:
        return std::nullopt;
    }
  }
  // The top under a point, nothing where there is no ground.
  std::optional<float> Under(Vec3 p) const { return Height(At(p)); }
  GroundMap::Look Look() const {
    return [this](Vec3 p) -> std::optional<float> {
      const std::optional<float> under = Under(p);
      if (!under) return std::nullopt;
      float top = *under;
      for (const Vec3 side :
           {Vec3(body, 0, 0), Vec3(-body, 0, 0), Vec3(0, 0, body), Vec3(0, 0, -body)})
        top = std::max(top, Under(p + side).value_or(top));
      if (top - *under > GroundMap::kStepMetres) return std::nullopt;
      return under;
    };
  }
};

// Every stretch of the way, walked in small steps from `from`, stays on ground a walker stands
// on, stepping up no more than a step.
void ExpectWalkable(const Drawn& ground, Vec3 from, const std::vector<Vec3>& way) {
  Vec3 at = from;
  float height = 0.0f;
  for (const Vec3& corner : way) {
    for (int i = 1; i <= 40; ++i) {
      const Vec3 p = at + (corner - at) * (float(i) / 40.0f);
      const std::optional<float> h = ground.Under(p);
      ASSERT_TRUE(h) << "off the ground at " << p.x << ", " << p.z;
      ASSERT_LE(*h - height, GroundMap::kStepMetres) << "up a height at " << p.x << ", " << p.z;
      height = *h;
    }
    at = corner;
  }
}

TEST(GroundMap, WaysGoRoundWhatStandsBetween) {
  const struct {
    const char* name;
    Drawn ground;
    Vec3 from, to;
    // A place the way must pass within two metres of (the gap it goes through).
    Vec3 through;
  } cases[] = {
      {"OpenGroundStraight",
       {{"..........", "..........", ".........."}},
       {0.5f, 0, 1.5f},
       {9.5f, 0, 1.5f},
       {5, 0, 1.5f}},
      {"RoundAHedgeEnd",
       {{"..........", "..........", "######....", "..........", ".........."}},
       {1.5f, 0, 0.5f},
       {1.5f, 0, 4.5f},
       {7, 0, 2.5f}},
      {"ThroughTheRowsOfAHedgeMaze",
       {{"...........", "...........", "########...", "...........", "...........", "...########",
         "...........", "...........", "########...", "...........", "..........."}},
       {0.5f, 0, 10.5f},
       {0.5f, 0, 0.5f},
       {9.5f, 0, 8.5f}},
      {"RoundABedNotOverIt",
       {{"..........", "..........", "..====....", "..====....", ".........."}},
       {5, 0, 0.5f},
       {5, 0, 4.5f},
       {6.75f, 0, 2}},
      {"OverAKerb",
       {{"..........", "..........", "____######", "..........", ".........."}},
       {8, 0, 0.5f},
       {8, 0, 4.5f},
       {4, 0, 2.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GroundMap map(c.ground.Look());
    const std::vector<Vec3> way = map.Way(c.from, c.to);
    ASSERT_FALSE(way.empty());
    EXPECT_LT(std::hypot(way.back().x - c.to.x, way.back().z - c.to.z), 1.0f);
    ExpectWalkable(c.ground, c.from, way);
    float nearest = 1e9f;
    Vec3 at = c.from;
    for (const Vec3& corner : way) {
      for (int i = 0; i <= 40; ++i) {
        const Vec3 p = at + (corner - at) * (float(i) / 40.0f);
        nearest = std::min(nearest, std::hypot(p.x - c.through.x, p.z - c.through.z));
      }
      at = corner;
    }
    EXPECT_LT(nearest, 2.0f);
  }
}

TEST(GroundMap, NoWayGoesBetweenTwoHedgesWhoseCornersMeet) {
  // Looked at point by point, the two hedges meet at (6, 3) alone: the cells on either side of
  // the point touch only at their corners, and the way goes round an end.
  const Drawn ground{{"............", "............", ".#####......", "......#####.",
                      "............", "............"},
                     0.0f};
  GroundMap map(ground.Look());
  const Vec3 from{9, 0, 3.25f};
  const std::vector<Vec3> way = map.Way(from, {3, 0, 1.75f});
  ASSERT_FALSE(way.empty());
  EXPECT_LT(std::hypot(way.back().x - 3.0f, way.back().z - 1.75f), 1.0f);
  Vec3 at = from;
  for (const Vec3& corner : way) {
    for (int i = 0; i <= 40; ++i) {
      const Vec3 p = at + (corner - at) * (float(i) / 40.0f);
      EXPECT_GT(std::hypot(p.x - 6.0f, p.z - 3.0f), 0.2f) << "at " << p.x << ", " << p.z;
    }
    at = corner;
  }
}

TEST(GroundMap, StraightStretchesAreWalkedAsOne) {
  const Drawn ground{{"....................", "....................", "...................."}};
  GroundMap map(ground.Look());
  EXPECT_EQ(map.Way({0.5f, 0, 1.5f}, {19.5f, 0, 1.5f}).size(), 1u);
}

TEST(GroundMap, APlaceThatCannotBeReachedIsWalkedAsNearAsTheGroundGoes) {
  const struct {
    const char* name;
    Drawn ground;
    Vec3 to;
    // From the place to the nearest cell centre a walker reaches; the way ends within a step.
    float nearestMetres;
  } cases[] = {
      // A kid hiding inside a bush: the way ends beside it.
      {"InsideASolid", {{"..........", "....##....", "....##....", ".........."}}, {5, 0, 2}, 1.8f},
      // Across water: the way ends on this bank, at the point nearest the place.
      {"AcrossAGap",
       {{"..........", "          ", "          ", ".........."}},
       {5, 0, 3.5f},
       2.75f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GroundMap map(c.ground.Look());
    const Vec3 from{0.5f, 0, 0.5f};
    const std::vector<Vec3> way = map.Way(from, c.to);
    ASSERT_FALSE(way.empty());
    ExpectWalkable(c.ground, from, way);
    EXPECT_LT(std::hypot(way.back().x - c.to.x, way.back().z - c.to.z), c.nearestMetres + 0.8f);
  }
}

TEST(GroundMap, AWalkerInTheMiddleOfAHopComesDownAndGoesRoundWhatIsHigher) {
  // A metre and a half up, a two-metre hedge is still too high to step onto.
  const Drawn ground{{"..........", "..........", "######....", "..........", ".........."}};
  GroundMap map(ground.Look());
  const std::vector<Vec3> way = map.Way({1.5f, 1.5f, 0.5f}, {1.5f, 0, 4.5f});
  ASSERT_FALSE(way.empty());
  EXPECT_LT(std::hypot(way.back().x - 1.5f, way.back().z - 4.5f), 1.0f);
  EXPECT_FLOAT_EQ(way.back().y, 0.0f);
  for (const Vec3& corner : way) EXPECT_FLOAT_EQ(corner.y, 0.0f);
  ExpectWalkable(ground, {1.5f, 0, 0.5f}, way);
}

// The garden shop's nursery: five hedge rows across it, their gaps at alternate ends, a plant
// between each pair, the gate past the last.
TEST(GroundMap, TheGardenShopsHedgeRowsAreWalkedRoundThroughTheirGaps) {
  fttest::MainSceneHarness h(8);
  ASSERT_TRUE(h.loaded);
  GroundMap map(GroundMap::LookAt(h.engine));
  const struct {
    const char* name;
    Vec3 from, to;
    Vec3 gap;  // where the way goes through the row between
  } cases[] = {
      {"FromTheShopToTheFirstPlant", {-98, 0, 80}, {-108, 0, 67}, {-78, 0, 72}},
      {"FromTheSecondPlantToTheThird", {-78, 0, 57}, {-78, 0, 37}, {-108, 0, 42}},
      {"FromTheThirdPlantToTheGate", {-78, 0, 37}, {-108, 0, 26.5f}, {-78, 0, 32}},
  };
  const Vec3 body{0, 1, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Vec3> way = map.Way(c.from, c.to);
    ASSERT_FALSE(way.empty());
    EXPECT_LT(std::hypot(way.back().x - c.to.x, way.back().z - c.to.z), 1.0f);
    float nearGap = 1e9f;
    Vec3 at = c.from;
    for (const Vec3& corner : way) {
      // Nothing that stands fixed is met on the stretch by a walker's middle.
      const Vec3 end = ft::physics::ClearSight(h.engine, at + body, corner + body, 0.3f);
      EXPECT_LT(glm::length(end - (corner + body)), 1e-3f)
          << "from " << at.x << ", " << at.z << " to " << corner.x << ", " << corner.z;
      for (int i = 0; i <= 40; ++i) {
        const Vec3 p = at + (corner - at) * (float(i) / 40.0f);
        nearGap = std::min(nearGap, std::hypot(p.x - c.gap.x, p.z - c.gap.z));
      }
      at = corner;
    }
    EXPECT_LT(nearGap, 4.0f);
  }
}

}  // namespace
