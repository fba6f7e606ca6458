// The point the arrow over a walker heads for: the opening in a wall rather than the wall, the
// goal itself where the way is straight or there is no way to follow, and a new plan only when
// the goal changes or one of them has gone a fair way.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "level/GoalWay.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/navigation/Navigation.hpp"

namespace {

// Ground 40 m square with its top at y = 0, cut in two by a wall along z = 0 that leaves an
// opening from x = 14 to the east edge; and a pen of four walls round (-12, 0, 12).
ft::NavGeometry Yard() {
  ft::NavGeometry g;
  auto box = [&g](ft::Vec3 centre, ft::Vec3 half) {
    g.AddBox(glm::translate(ft::Mat4(1.0f), centre), half);
  };
  box({0, -0.5f, 0}, {20, 0.5f, 20});
  box({-3, 1, 0}, {17, 1, 0.5f});
  box({-12, 1, 9}, {3.5f, 1, 0.5f});
  box({-12, 1, 15}, {3.5f, 1, 0.5f});
  box({-15, 1, 12}, {0.5f, 1, 3.5f});
  box({-9, 1, 12}, {0.5f, 1, 3.5f});
  return g;
}

const ft::NavMesh& YardMesh() {
  static const std::unique_ptr<ft::NavMesh> mesh =
      ft::NavMesh::Build(Yard(), ft::Navigation::Walker());
  return *mesh;
}

// A scene holding only the goals, for the way to be planned to.
class Goals {
 public:
  Goals() {
    EXPECT_TRUE(engine.LoadSceneFromText(
        R"({"objects":[{"name":"Beyond","position":[0,0,5]},{"name":"Near","position":[0,0,-15]},
                       {"name":"Penned","position":[-12,0,12]}]})"));
  }
  ft::GameObject& operator[](const char* name) { return *engine.GetWorld().FindPath(name); }

  ft::Engine engine;
};

float Flat(ft::Vec3 a, ft::Vec3 b) {
  return glm::length(ft::Vec3(a.x - b.x, 0, a.z - b.z));
}

TEST(GoalWay, HeadsForTheOpeningWhenAWallStandsBetween) {
  if (!ft::NavMesh::BuiltIn()) GTEST_SKIP() << "built without navigation";
  Goals goals;
  GoalWay way;
  const ft::Vec3 from{0, 0, -5};
  const ft::Vec3 to = way.Toward(&YardMesh(), goals["Beyond"], from);
  // The wall's east end, which the walker clears by its own width.
  EXPECT_NEAR(to.x, 14.4f, 0.5f);
  EXPECT_NEAR(to.z, 0.0f, 1.5f);
  EXPECT_TRUE(YardMesh().Clear(from, to)) << "the corner is in plain sight";
}

TEST(GoalWay, FollowingItReachesTheGoalWithoutWalkingIntoTheWall) {
  if (!ft::NavMesh::BuiltIn()) GTEST_SKIP() << "built without navigation";
  Goals goals;
  const ft::GameObject& goal = goals["Beyond"];
  GoalWay way;
  ft::Vec3 at{0, 0, -5};
  float walked = 0.0f;
  while (Flat(at, goal.transform().Position()) > 0.5f && walked < 60.0f) {
    const ft::Vec3 to = way.Toward(&YardMesh(), goal, at);
    const ft::Vec3 step = glm::normalize(ft::Vec3(to.x - at.x, 0, to.z - at.z)) * 0.25f;
    at += step;
    // The walker, 0.4 m round, comes no nearer the wall (its east end at x = 14) than half that.
    const float offWall = glm::length(
        glm::max(glm::abs(ft::Vec2(at.x + 3, at.z)) - ft::Vec2(17, 0.5f), ft::Vec2(0.0f)));
    ASSERT_GT(offWall, 0.2f) << "walks into the wall at " << at.x << "," << at.z;
    walked += 0.25f;
  }
  // The way round: to the opening 14 m east and back, about 30 m.
  EXPECT_LT(walked, 35.0f) << "ended at " << at.x << "," << at.z;
}

TEST(GoalWay, PastACornerItHeadsOnNotBack) {
  if (!ft::NavMesh::BuiltIn()) GTEST_SKIP() << "built without navigation";
  Goals goals;
  const ft::GameObject& goal = goals["Beyond"];
  GoalWay way;
  const ft::Vec3 corner = way.Toward(&YardMesh(), goal, {14, 0, -3});
  // Wide of the wall's end, too soon for a new plan: the next corner, round the end, is in
  // sight, and the one behind is left.
  const ft::Vec3 wide{16.5f, 0, -1.5f};
  const ft::Vec3 to = way.Toward(&YardMesh(), goal, wide);
  ASSERT_FALSE(way.Planned());
  EXPECT_GT(to.z, 0.5f) << "heads for " << to.x << "," << to.z << ", the corner was at " << corner.x
                        << "," << corner.z;
}

struct StraightCase {
  const char* name;
  bool mesh;
  const char* goal;
  ft::Vec3 from;
};

const StraightCase kStraight[] = {
    {"with no mesh the wall is not known", false, "Beyond", {0, 0, -5}},
    {"a goal in plain sight", true, "Near", {0, 0, -5}},
    {"a walker up in the air, off the ground", true, "Beyond", {0, 6, -5}},
    {"a goal shut in a pen, no whole way to it", true, "Penned", {0, 0, -5}},
};

TEST(GoalWay, HeadsStraightForTheGoalWhereThereIsNoWayRoundToFollow) {
  if (!ft::NavMesh::BuiltIn()) GTEST_SKIP() << "built without navigation";
  Goals goals;
  for (const StraightCase& c : kStraight) {
    SCOPED_TRACE(c.name);
    GoalWay way;
    const ft::GameObject& goal = goals[c.goal];
    const ft::Vec3 to = way.Toward(c.mesh ? &YardMesh() : nullptr, goal, c.from);
    EXPECT_EQ(to, goal.transform().Position());
  }
}

TEST(GoalWay, PlansAgainOnlyForANewGoalOrAFairWayGone) {
  if (!ft::NavMesh::BuiltIn()) GTEST_SKIP() << "built without navigation";
  Goals goals;
  ft::GameObject& beyond = goals["Beyond"];
  GoalWay way;
  struct Move {
    const char* what;
    const char* goal;
    ft::Vec3 from;
    ft::Vec3 goalAt;
    bool plans;
  };
  const Move moves[] = {
      {"the first look", "Beyond", {0, 0, -5}, {0, 0, 5}, true},
      {"standing still", "Beyond", {0, 0, -5}, {0, 0, 5}, false},
      {"a step or two", "Beyond", {1.5f, 0, -5}, {0, 0, 5}, false},
      {"a fair way on", "Beyond", {4, 0, -5}, {0, 0, 5}, true},
      {"another goal", "Near", {4, 0, -5}, {0, 0, 5}, true},
      {"back to the first", "Beyond", {4, 0, -5}, {0, 0, 5}, true},
      {"the goal shifts a little", "Beyond", {4, 0, -5}, {1, 0, 5}, false},
      {"the goal walks off", "Beyond", {4, 0, -5}, {-4, 0, 5}, true},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    beyond.transform().SetPosition(m.goalAt);
    way.Toward(&YardMesh(), goals[m.goal], m.from);
    EXPECT_EQ(way.Planned(), m.plans);
  }
}

}  // namespace
