/*
 * Checks how a follower notices, approaches and trails the player, by loading a small scene from
 * text and stepping the engine 1/64 s at a time. The scene puts the player on the z axis ahead of
 * the Kid at the origin, so progress and facing can be read from z alone. Each test picks a start
 * distance and radius, runs a few frames and reads the Kid's transform, its PlayerFollow and the
 * model's "run" flag.
 */
#include <gtest/gtest.h>

#include "actors/PlayerFollow.hpp"
#include "platform/Engine.hpp"
#include "platform/media/Animator.hpp"

namespace {

constexpr float kFrame = 1.0f / 64.0f;

struct FollowScene {
  ft::Engine engine;
  bool loaded = false;
  explicit FollowScene(float distance, float detect = 0.0f, ft::Vec3 offset = ft::Vec3(0.0f)) {
    loaded = engine.LoadSceneFromText(R"({"objects":[
      {"name":"Player","id":"player","position":[0,0,)" +
                                      std::to_string(distance) + R"(]},
      {"name":"Kid","components":[{"type":"PlayerFollow","Player":"#player","mainModel":"#model",
        "MoveSpeed":4,"MinDist":2,"DetectDistance":)" +
                                      std::to_string(detect) + R"(,"offsetpos":[)" +
                                      std::to_string(offset.x) + "," + std::to_string(offset.y) +
                                      "," + std::to_string(offset.z) +
                                      R"(]}],
       "children":[{"name":"Model","id":"model","components":[{"type":"Animator"}]}]}]})");
  }
  ft::GameObject& Kid() { return *engine.GetWorld().FindPath("Kid"); }
  PlayerFollow& Follow() { return *Kid().Get<PlayerFollow>(); }
  bool Running() {
    return engine.GetWorld().FindPath("Kid/Model")->Get<ft::Animator>()->GetBool("run");
  }
};

TEST(PlayerFollow, LeftBehindWidensItsRadiusEachFrameUntilThePlayerIsInside) {
  FollowScene s(120.0f);
  ASSERT_TRUE(s.loaded);
  // The radius grows by 50 a frame from 0. At 120 away the player is outside 50 and 100 but inside
  // 150, so the third frame both widens and sets off, and the fourth leaves the radius alone.
  const float radii[] = {50.0f, 100.0f, 150.0f, 150.0f};
  for (int frame = 0; frame < 4; ++frame) {
    s.engine.Frame(kFrame);
    EXPECT_EQ(s.Follow().DetectDistance, radii[frame]) << frame;
    // It sets off on the third frame.
    EXPECT_EQ(s.Running(), frame >= 2) << frame;
    EXPECT_EQ(s.Kid().transform().Position().z > 0.0f, frame >= 2) << frame;
  }
}

TEST(PlayerFollow, ApproachesAtItsSpeedAndStopsInsideTheInnerRadius) {
  struct Case {
    float distance;
    bool moves;
  };
  // At exactly the inner radius it still approaches; closer it stands.
  const Case cases[] = {{10.0f, true}, {2.0f, true}, {1.5f, false}};
  for (const Case& c : cases) {
    FollowScene s(c.distance, 100.0f);
    ASSERT_TRUE(s.loaded);
    s.engine.Frame(kFrame);
    EXPECT_EQ(s.Running(), c.moves) << c.distance;
    // One frame at speed 4 covers 4 / 64 = 0.0625 units.
    EXPECT_NEAR(s.Kid().transform().Position().z, c.moves ? 4.0f * kFrame : 0.0f, 1e-4f)
        << c.distance;
    // It faces the player either way.
    EXPECT_GT(s.Kid().transform().Forward().z, 0.999f) << c.distance;
  }
}

TEST(PlayerFollow, OffsetIsAddedWholeEveryFollowingFrame) {
  FollowScene s(10.0f, 100.0f, ft::Vec3(0.5f, 0.0f, 0.0f));
  ASSERT_TRUE(s.loaded);
  s.engine.Frame(kFrame);
  s.engine.Frame(kFrame);
  // Two frames of 0.5 add up to 1.0; scaled by the frame time they would give only about 0.016.
  EXPECT_NEAR(s.Kid().transform().Position().x, 1.0f, 0.05f);
}

TEST(PlayerFollow, DoesNothingWithoutAPlayer) {
  FollowScene s(10.0f);
  ASSERT_TRUE(s.loaded);
  s.Follow().Player = ft::ObjectRef();
  s.engine.Frame(kFrame);
  // The widening must stop as well: a single widening frame would have left 50 here.
  EXPECT_EQ(s.Follow().DetectDistance, 0.0f);
  EXPECT_EQ(s.Kid().transform().Position(), ft::Vec3(0.0f));
}

}  // namespace
