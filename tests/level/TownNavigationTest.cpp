// Every goal of every level can be walked to from where the level starts, on the town's
// navigation mesh.
#include <gtest/gtest.h>

#include <string>

#include "level/LevelSteps.hpp"
#include "level/MainSceneHarness.hpp"
#include "platform/navigation/Navigation.hpp"

namespace {

TEST(TownNavigation, EveryGoalOfEveryLevelIsReachableFromItsStart) {
  // A build without navigation skips here, since the later demand for a mesh would fail it.
  if (!ft::NavMesh::BuiltIn()) GTEST_SKIP() << "built without navigation";
  for (std::int32_t level = 0; level < 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    fttest::MainSceneHarness h(level);
    ASSERT_TRUE(h.loaded);
    h.ConfirmInfoBox();
    h.Seconds(2.0);
    const ft::NavMesh* mesh = ft::Navigation::MeshOf(h.engine);
    ASSERT_NE(mesh, nullptr);
    // Where the player is inactive at the start, the car's position serves as the start instead.
    const ft::GameObject& walker = h.Player().ActiveInHierarchy() ? h.Player() : h.Car();
    const ft::Vec3 start = walker.transform().Position();
    const LevelSteps* steps = h.engine.GetWorld().FindFirst<LevelSteps>();
    ASSERT_NE(steps, nullptr);
    int goals = 0;
    for (const LevelSteps::Step& step : steps->Steps) {
      for (const ft::ObjectRef& goal : step.Goals) {
        // An empty reference is passed over and not counted, so a level holding only empty ones
        // still fails the goal count at the end.
        if (!goal) continue;
        SCOPED_TRACE(step.Text + ": " + goal->name);
        const ft::Vec3 at = goal->transform().Position();
        const ft::NavMesh::Path path = mesh->FindPath(start, at);
        // Stops the test on an empty path, because the message below reads the last corner.
        ASSERT_FALSE(path.corners.empty()) << "the start or the goal is off the ground";
        // Carries on after a failure, so that one run names every goal of the level that cannot be
        // reached.
        EXPECT_TRUE(path.complete)
            << "stuck at " << path.corners.back().x << "," << path.corners.back().z
            << " on the way to " << at.x << "," << at.z;
        ++goals;
      }
    }
    EXPECT_GT(goals, 0);
  }
}

}  // namespace
