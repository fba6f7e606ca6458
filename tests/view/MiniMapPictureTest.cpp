// The minimap shows the still town from a picture drawn once and what moves over it: the
// picture turns with the one the map follows, a thing that starts moving is drawn where it is
// now (the picture drawn again once, without it), and a thing taken away leaves the map.
#include <gtest/gtest.h>

#include "OffscreenView.hpp"
#include "platform/GameObject.hpp"
#include "platform/World.hpp"
#include "view/StillTracker.hpp"

namespace ft::view::testing {
namespace {

// A map 400 reference pixels wide in the middle of the window, 20 m from its centre to its
// edges (the frame is 4 % inside the rectangle): 10 m is 96 reference pixels.
constexpr const char* kTown = R"({"objects": [
  {"name": "Follow", "id": "follow"},
  {"name": "Ground", "position": [0, -1, 0], "scale": [100, 1, 100],
   "components": [{"type": "MeshRenderer", "shape": "box", "color": [0.5, 0.5, 0.5, 1]}]},
  {"name": "Red", "position": [0, 0, 10], "scale": [4, 1, 4],
   "components": [{"type": "MeshRenderer", "shape": "box", "color": [1, 0, 0, 1]}]},
  {"name": "Blue", "position": [10, 0, 0], "scale": [4, 1, 4],
   "components": [{"type": "MeshRenderer", "shape": "box", "color": [0, 0, 1, 1]}]},
  {"name": "MapCanvas", "components": [{"type": "Canvas"},
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
   "children": [{"name": "Map", "components": [
     {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [400, 400]},
     {"type": "MiniMap", "target": "#follow", "viewRadius": 20.0}]}]}]})";

constexpr Vec2 kCentre{960, 540};
constexpr float kTenMetres = 96.0f;

bool Red(glm::vec3 c) {
  return c.x > 0.5f && c.y < 0.2f && c.z < 0.2f;
}
bool Blue(glm::vec3 c) {
  return c.z > 0.5f && c.x < 0.2f && c.y < 0.2f;
}
bool Ground(glm::vec3 c) {
  return std::abs(c.x - c.y) < 0.1f && std::abs(c.y - c.z) < 0.1f;
}

class MiniMapPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(view_.Open(), "");
    ASSERT_TRUE(engine_.LoadSceneFromText(kTown));
    engine_.Frame(1.0f / 60);
  }
  GameObject& Find(std::string_view path) { return *engine_.GetWorld().FindPath(path); }
  Pixels Draw() {
    engine_.Frame(1.0f / 60);
    return view_.Draw(engine_);
  }

  Engine engine_;
  OffscreenView view_;
};

TEST_F(MiniMapPicture, TurnsWithTheOneItFollows) {
  struct Case {
    const char* name;
    float yaw;  // degrees the followed object is turned from north
    Vec2 red, blue;
  };
  // North (red) and east (blue), ten metres away.
  const Case cases[] = {{"FacingNorth", 0, {0, 1}, {1, 0}},
                        {"FacingEast", 90, {-1, 0}, {0, 1}},
                        {"FacingSouth", 180, {0, -1}, {-1, 0}}};
  for (const Case& c : cases) {
    Find("Follow").transform().SetEulerAngles({0, c.yaw, 0});
    const Pixels p = Draw();
    EXPECT_TRUE(Red(ColorAt(p, kCentre + c.red * kTenMetres))) << c.name;
    EXPECT_TRUE(Blue(ColorAt(p, kCentre + c.blue * kTenMetres))) << c.name;
    EXPECT_TRUE(Ground(ColorAt(p, kCentre - c.red * kTenMetres))) << c.name;
  }
  EXPECT_EQ(view_.View().MiniMapPicture().Draws(), 1) << "turning needs no new picture";
}

TEST_F(MiniMapPicture, ShowsWhatMovesWhereItIsAndDropsWhatIsGone) {
  Draw();
  ASSERT_EQ(view_.View().MiniMapPicture().Draws(), 1);
  // The red box moves south in steps (past the heading mark in the middle): drawn where it is
  // each time, the picture drawn once
  // more without it.
  for (float z : {5.0f, -5.0f, -10.0f}) {
    Find("Red").transform().SetPosition({0, 0, z});
    const Pixels p = Draw();
    EXPECT_TRUE(Red(ColorAt(p, kCentre + Vec2(0, z / 10 * kTenMetres)))) << "at z " << z;
    if (z < 0) {
      EXPECT_TRUE(Ground(ColorAt(p, kCentre + Vec2(0, kTenMetres)))) << "at z " << z;
    }
  }
  EXPECT_EQ(view_.View().MiniMapPicture().Draws(), 2);
  Find("Blue").SetActive(false);
  const Pixels gone = Draw();
  EXPECT_TRUE(Ground(ColorAt(gone, kCentre + Vec2(kTenMetres, 0))));
  EXPECT_TRUE(Red(ColorAt(gone, kCentre - Vec2(0, kTenMetres))));
}

// What has stayed put and in sight since it was first drawn is still; what moves, or goes away
// and comes back, moves from then on.
TEST(StillTrackerTest, StillUntilMovedOrAwayThenMovingForGood) {
  struct Case {
    const char* name;
    // One character a gather: '.' seen in place, 'm' moved and seen, '-' not seen.
    const char* gathers;
    const char* still;  // expected for each seen gather
  };
  const Case cases[] = {{"NeverMoves", ".....", "yyyyy"},
                        {"MovesOnceThenStops", "..m..", "yynnn"},
                        {"AwayAndBack", "..-..", "yy-nn"},
                        {"MovesAtOnce", "m....", "nnnnn"}};
  for (const Case& c : cases) {
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneFromText(R"({"objects": [{"name": "Box"}]})"));
    GameObject& box = *engine.GetWorld().FindPath("Box");
    StillTracker tracker;
    tracker.BeginGather();
    // Each gather asks, then draws the object at its world matrix.
    const auto gather = [&] {
      const bool still = tracker.Still(box);
      box.transform().LocalToWorld();
      return still;
    };
    gather();  // first seen before the cases' gathers
    for (std::size_t i = 0; c.gathers[i]; ++i) {
      tracker.BeginGather();
      if (c.gathers[i] == '-') continue;
      if (c.gathers[i] == 'm') box.transform().SetPosition({float(i) + 1, 0, 0});
      EXPECT_EQ(gather(), c.still[i] == 'y') << c.name << " gather " << i;
      // A second mesh of the same object in the same gather tells the same.
      EXPECT_EQ(gather(), c.still[i] == 'y') << c.name << " gather " << i;
    }
  }
}

}  // namespace
}  // namespace ft::view::testing
