#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.hpp"
#include "platform/navigation/NavMesh.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

// Ground 40 m square with its top at y = 0, the player standing at `player`, one mover at
// `mover` and a solid box standing at `wallAt` of size `wallSize`.
std::string WallScene(const std::string& type, ft::Vec3 mover, ft::Vec3 player, ft::Vec3 wallAt,
                      ft::Vec3 wallSize, int minDist) {
  auto v = [](ft::Vec3 p) {
    return "[" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + "]";
  };
  return R"({"objects":[
    {"name":"Ground","position":[0,-0.5,0],
     "components":[{"type":"BoxCollider","size":[40,1,40]}]},
    {"name":"Wall","position":)" +
         v(wallAt) + R"(,"components":[{"type":"BoxCollider","size":)" + v(wallSize) + R"(}]},
    {"name":"Player","id":"player","position":)" +
         v(player) + R"(},
    {"name":"Mover","position":)" +
         v(mover) + R"(,"components":[
      {"type":"CharacterController"},
      {"type":"EnemyAnimations","idle":"idle","run":"run","attack":"attack"},
      {"type":"EnemyAttack","attackwait":100},
      {"type":")" +
         type + R"(","Player":"#player","mainModel":"#model","DetectDistance":100,
       "MoveSpeed":4,"MinDist":)" +
         std::to_string(minDist) + R"(}],
     "children":[{"name":"Model","id":"model",
                  "components":[{"type":"Animation"},{"type":"Animator"}]}]}]})";
}

struct WallCase {
  const char* name;
  const char* mover;
  ft::Vec3 from;
  ft::Vec3 player;
  ft::Vec3 wallAt;
  ft::Vec3 wallSize;
  int minDist;
  float endDistance;  // the mover ends at least (runner) or at most (others) this far away
};

// A wall 12 m long between the player and a follower or chaser; a fence just behind a runner
// the player has come too close to.
const WallCase kWalls[] = {
    {"a follower goes round a wall",
     "PlayerFollow",
     {-6, 0, 0},
     {6, 0, 0},
     {0, 1, 0},
     {1, 2, 12},
     2,
     2.1f},
    {"a chaser goes round a wall",
     "PlayerFind",
     {-6, 0, 0},
     {6, 0, 0},
     {0, 1, 0},
     {1, 2, 12},
     2,
     2.1f},
    {"a runner flees along a fence",
     "RunFromPlayer",
     {0, 0, 0},
     {0, 0, -2},
     {0, 1, 1.5f},
     {20, 2, 1},
     6,
     5.9f},
};

TEST(WayRound, MoversGoRoundWhatStandsInTheirWay) {
  if (!ft::NavMesh::BuiltIn()) GTEST_SKIP() << "built without navigation";
  for (const WallCase& c : kWalls) {
    SCOPED_TRACE(c.name);
    ft::Engine engine;
    ASSERT_TRUE(engine.LoadSceneFromText(
        WallScene(c.mover, c.from, c.player, c.wallAt, c.wallSize, c.minDist)));
    const ft::Transform& mover = engine.GetWorld().FindPath("Mover")->transform();
    for (int frame = 0; frame < 8 * 60; ++frame) {
      engine.Frame(kFrame);
      const ft::Vec3 at = mover.Position();
      const ft::Vec3 off = glm::abs(at - c.wallAt);
      ASSERT_FALSE(off.x < c.wallSize.x / 2 && off.z < c.wallSize.z / 2)
          << "inside the wall at " << at.x << "," << at.z << " in frame " << frame;
    }
    const float distance = glm::distance(mover.Position(), c.player);
    if (c.mover == std::string("RunFromPlayer"))
      EXPECT_GE(distance, c.endDistance);
    else
      EXPECT_LE(distance, c.endDistance);
  }
}

}  // namespace
