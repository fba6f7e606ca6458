// The arrow over the walking player leads the way there, not the straight line: in the park the
// teacher sits at the picnic tables, behind the hedges along their east and south sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "level/GoalGuide.hpp"
#include "level/MainSceneHarness.hpp"
#include "platform/navigation/NavMesh.hpp"
#include "platform/ui/Button.hpp"

namespace {

using fttest::MainSceneHarness;

ft::Vec3 Flat(ft::Vec3 v) {
  return {v.x, 0.0f, v.z};
}

// How far outside the hedge's box, looked at from above, a point is.
float OffHedge(const ft::GameObject& hedge, ft::Vec3 at) {
  const ft::Vec3 half = hedge.transform().LossyScale() * 0.5f;
  const ft::Vec3 off = glm::abs(at - hedge.transform().Position()) - half;
  return glm::length(glm::max(ft::Vec2(off.x, off.z), ft::Vec2(0.0f)));
}

TEST(ArrowLeadsTheWay, FollowedFromTheHurtFriendItLeadsRoundThePicnicHedgesToTheTeacher) {
  if (!ft::NavMesh::BuiltIn()) GTEST_SKIP() << "built without navigation";
  MainSceneHarness h(5);
  ASSERT_TRUE(h.loaded);
  h.ConfirmInfoBox();
  h.Seconds(2.1);
  const std::string level = "Levels/Level5/";
  ft::GameObject& player = h.Player();
  const float feet = player.transform().Position().y;
  // The player hears the friend out by the pond.
  player.transform().SetPosition({108.0f, feet, -54.5f});
  h.Seconds(0.5);
  for (int line = 0; line < 4; ++line) {
    ft::Button* next = h.Object(level + "Level5Dialogue/DialoguePanel/Next").Get<ft::Button>();
    ASSERT_TRUE(next && next->Press()) << "line " << line;
    h.Frames(1);
  }
  const GoalGuide& guide = *h.engine.GetWorld().FindFirst<GoalGuide>();
  const ft::GameObject& teacher = h.Object(level + "Level5Story/Teacher");
  ASSERT_EQ(guide.Goal(), &teacher);
  const ft::GameObject* hedges[] = {&h.Object("Town/Park/PicnicArea/HedgeEast"),
                                    &h.Object("Town/Park/PicnicArea/HedgeSouth")};
  // A child walking where the arrow points, at a walker's pace.
  constexpr float kStep = 5.0f * fttest::kFrame;
  ft::Vec3 at = player.transform().Position();
  float walked = 0.0f;
  ft::Vec3 heading = glm::normalize(Flat(guide.Arrow->transform().Forward()));
  float sharpest = 0.0f;  // the largest turn of the arrow from one frame to the next, degrees
  while (glm::length(Flat(teacher.transform().Position() - at)) > 1.5f && walked < 150.0f) {
    const ft::Vec3 now = glm::normalize(Flat(guide.Arrow->transform().Forward()));
    sharpest = std::max(sharpest, glm::degrees(std::acos(std::min(glm::dot(now, heading), 1.0f))));
    heading = now;
    at += heading * kStep;
    walked += kStep;
    for (const ft::GameObject* hedge : hedges)
      ASSERT_GT(OffHedge(*hedge, at), 0.2f)
          << "walks into " << hedge->name << " at " << at.x << "," << at.z;
    player.transform().SetPosition({at.x, feet, at.z});
    h.Frames(1);
  }
  // The straight line is 65 m; round the hedge's north end about 80.
  EXPECT_LT(walked, 90.0f) << "wandered to " << at.x << "," << at.z;
  // Round a corner it swings over a few frames; it never jumps from one way to another.
  EXPECT_LT(sharpest, 12.0f);
}

}  // namespace
