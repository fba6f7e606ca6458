/*
 * Places one mover at a chosen distance from the player, runs a single frame in most tests, and
 * reads back where it moved, which way it faces and what its model was told. `MoverScene` writes
 * the same scene for all three mover types, with both an `Animation` and an `Animator` on the
 * model, so `Told` can report either kind of instruction. Fields such as `DetectDistance` are
 * changed between loading and the first frame when a test needs other values. Except in the ground
 * test there is no floor, so a falling mover keeps falling.
 */
#include <gtest/gtest.h>

#include <string>

#include "actors/PlayerFind.hpp"
#include "actors/PlayerFollow.hpp"
#include "actors/RunFromPlayer.hpp"
#include "platform/Engine.hpp"
#include "platform/media/Animation.hpp"
#include "platform/media/Animator.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

// The player stands at the origin; the mover stands on the +z axis facing away from it, with a
// radius of 12 and an inner radius of 2.
std::string MoverScene(const std::string& mover, float distance) {
  const std::string d = std::to_string(distance);
  return R"({"objects":[
    {"name":"Player","id":"player","tag":"Player"},
    {"name":"Mover","position":[0,0,)" +
         d + R"(],"components":[
      {"type":"CharacterController"},
      {"type":"EnemyAnimations","idle":"idle","run":"run","attack":"attack"},
      {"type":"EnemyAttack","attackwait":5},
      {"type":")" +
         mover + R"(","Player":"#player","mainModel":"#model","DetectDistance":12,
       "MinDist":2}],
     "children":[{"name":"Model","id":"model",
                  "components":[{"type":"Animation"},{"type":"Animator"}]}]}]})";
}

// What the mover's model was told: the clips a chaser played, or the runner's "run" flag.
std::string Told(const ft::GameObject& model) {
  // Joins the clips in the order they were played, then the flags as name=value, so "idle,run"
  // means two clips in the one frame and an empty string means the model was left alone.
  std::string told;
  for (const std::string& clip : model.Get<ft::Animation>()->History())
    told += (told.empty() ? "" : ",") + clip;
  for (const auto& [name, value] : model.Get<ft::Animator>()->Bools())
    told += (told.empty() ? "" : ",") + name + "=" + (value ? "true" : "false");
  return told;
}

enum class Motion { kStill, kToward, kAway };

// `distance` is where the mover starts, and the other values are what one frame must produce.
// `timer` is compared for `PlayerFind` alone; the rows of the other movers just hold 0.
struct BandCase {
  const char* mover;
  const char* band;
  float distance;
  bool faces;
  Motion motion;
  const char* told;
  float timer;  // the chaser's attack timer after the frame
};

// PlayerFollow widens its radius by 50 when the player is at or beyond it, so its "outside"
// lies beyond 62.
const BandCase kBands[] = {
    {"PlayerFind", "outside", 80, false, Motion::kStill, "idle", 0},
    {"PlayerFind", "at DetectDistance", 12, true, Motion::kToward, "idle,run", 0},
    {"PlayerFind", "between", 6, true, Motion::kToward, "run", 0},
    {"PlayerFind", "at MinDist", 2, true, Motion::kStill, "", kFrame},
    {"PlayerFind", "inside", 1, true, Motion::kStill, "", kFrame},
    {"PlayerFollow", "outside", 80, false, Motion::kStill, "", 0},
    {"PlayerFollow", "at DetectDistance", 12, true, Motion::kToward, "run=true", 0},
    {"PlayerFollow", "between", 6, true, Motion::kToward, "run=true", 0},
    {"PlayerFollow", "at MinDist", 2, true, Motion::kToward, "run=true", 0},
    {"PlayerFollow", "inside", 1, true, Motion::kStill, "run=false", 0},
    {"RunFromPlayer", "outside", 80, false, Motion::kStill, "run=false", 0},
    {"RunFromPlayer", "at DetectDistance", 12, true, Motion::kStill, "run=false", 0},
    {"RunFromPlayer", "between", 6, true, Motion::kStill, "run=false", 0},
    {"RunFromPlayer", "at MinDist", 2, true, Motion::kStill, "run=false", 0},
    {"RunFromPlayer", "inside", 1, true, Motion::kAway, "run=true", 0},
};

// The rows exactly on a limit fix which side it belongs to. At 12 `PlayerFind` plays both "idle"
// and "run" in one frame. At 2 it has stopped and its attack timer runs, whereas `PlayerFollow`
// still walks and `RunFromPlayer` does not yet flee.
TEST(MoverBands, EachMoverActsByItsDistanceBand) {
  for (const BandCase& c : kBands) {
    SCOPED_TRACE(std::string(c.mover) + " " + c.band);
    ft::Engine engine;
    ASSERT_TRUE(engine.LoadSceneFromText(MoverScene(c.mover, c.distance)));
    ft::GameObject& mover = *engine.GetWorld().FindPath("Mover");
    engine.Frame(kFrame);

    const ft::Vec3 position = mover.transform().Position();
    // Height is left out because a mover with no ground under it may drop during the frame.
    const float planar = glm::length(ft::Vec2{position.x, position.z});
    switch (c.motion) {
      case Motion::kStill:
        EXPECT_NEAR(planar, c.distance, 1e-4f);
        break;
      case Motion::kToward:
        // Movers go 1 unit a second, so one frame from 6 ends at 6 - 1/60, about 5.983.
        EXPECT_NEAR(planar, c.distance - kFrame, 1e-4f);
        break;
      case Motion::kAway:
        EXPECT_NEAR(planar, c.distance + kFrame, 1e-4f);
        break;
    }
    const ft::Vec3 forward = mover.transform().Forward();
    // The mover starts facing +z, away from the player at the origin, so -1 means it has turned
    // round.
    EXPECT_NEAR(forward.z, c.faces ? -1.0f : 1.0f, 1e-3f);
    EXPECT_EQ(Told(*mover.FindChild("Model")), c.told);
    if (auto* find = mover.Get<PlayerFind>()) {
      EXPECT_FLOAT_EQ(find->timer, c.timer);
    }
  }
}

TEST(MoverBands, FacingThePlayerIncludesPitch) {
  ft::Engine engine;
  ASSERT_TRUE(engine.LoadSceneFromText(MoverScene("PlayerFind", 6)));
  engine.GetWorld().FindPath("Player")->transform().SetPosition({0, 6, 0});
  engine.Frame(kFrame);
  const ft::Vec3 forward = engine.GetWorld().FindPath("Mover")->transform().Forward();
  // The player is 6 up and 6 away along -z, so the direction is (0, 6, -6) scaled to length 1:
  // about 0.707 up and -0.707 along z. A turn about the vertical axis alone would leave y at 0.
  EXPECT_NEAR(forward.y, std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(forward.z, -std::sqrt(0.5f), 1e-3f);
}

// The radius is replaced by `maxDist` + 2 only when it is below `maxDist`: 9 against 10 becomes
// 12, but 10 against 10 stays 10.
struct RadiusCase {
  std::int32_t detect;
  std::int32_t maxDist;
  std::int32_t expected;
};
const RadiusCase kRadii[] = {{0, 10, 12}, {15, 10, 15}, {10, 10, 10}, {9, 10, 12}};

// The fields are set after loading but before the first frame, which is when the radius is
// corrected. The load is checked with `EXPECT_TRUE` because gtest's `ASSERT_` macros cannot be
// used in a function that returns a value.
template <class Mover>
std::int32_t RadiusAfterStart(const char* type, const RadiusCase& c) {
  ft::Engine engine;
  EXPECT_TRUE(engine.LoadSceneFromText(MoverScene(type, 80)));
  auto* mover = engine.GetWorld().FindPath("Mover")->Get<Mover>();
  mover->DetectDistance = c.detect;
  mover->MaxDist = c.maxDist;
  engine.Frame(kFrame);
  return mover->DetectDistance;
}

TEST(MoverBands, TheRadiusHasAFloorOfMaxDistPlusTwo) {
  for (const RadiusCase& c : kRadii) {
    SCOPED_TRACE("DetectDistance " + std::to_string(c.detect));
    EXPECT_EQ(RadiusAfterStart<PlayerFind>("PlayerFind", c), c.expected);
    EXPECT_EQ(RadiusAfterStart<RunFromPlayer>("RunFromPlayer", c), c.expected);
  }
}

TEST(RunFromPlayer, FallsEverFasterButOnlyWhileItHasAPlayerAndIsEnabled) {
  ft::Engine engine;
  ASSERT_TRUE(engine.LoadSceneFromText(MoverScene("RunFromPlayer", 1)));
  ft::GameObject& mover = *engine.GetWorld().FindPath("Mover");
  auto* runner = mover.Get<RunFromPlayer>();
  // Cleared before the first frame: with no player the mover must neither move, fall nor tell its
  // model anything.
  runner->Player = ft::ObjectRef();
  engine.Frame(kFrame);
  EXPECT_EQ(mover.transform().Position(), (ft::Vec3{0, 0, 1}));
  EXPECT_TRUE(Told(*mover.FindChild("Model")).empty());

  runner->Player = engine.GetWorld().FindPath("Player");
  runner->SetEnabled(false);
  engine.Frame(kFrame);
  EXPECT_EQ(mover.transform().Position(), (ft::Vec3{0, 0, 1}));

  // Nothing below: each frame falls further than the one before (20 per second more each second).
  runner->SetEnabled(true);
  float lastY = 0.0f;
  float lastDrop = 0.0f;
  for (int frame = 0; frame < 5; ++frame) {
    engine.Frame(kFrame);
    const float y = mover.transform().Position().y;
    // Gaining 20 a second each second makes every drop about 20/60/60 = 0.0056 longer than the
    // last. Starting `lastDrop` at 0 requires the first frame to fall as well.
    EXPECT_GT(lastY - y, lastDrop);
    lastDrop = lastY - y;
    lastY = y;
  }
}

TEST(RunFromPlayer, TheControllerKeepsItOnTheGround) {
  ft::Engine engine;
  std::string scene = MoverScene("RunFromPlayer", 1);
  // Goes in front of the player's entry, with its own trailing comma to keep the list valid. A box
  // 1 high centred at -0.5 has its top at y = 0.
  scene.insert(scene.find(R"({"name":"Player")"),
               R"({"name":"Ground","position":[0,-0.5,0],
                   "components":[{"type":"BoxCollider","size":[100,1,100]}]},)");
  ASSERT_TRUE(engine.LoadSceneFromText(scene));
  ft::GameObject& mover = *engine.GetWorld().FindPath("Mover");
  // Two seconds: backing off from 1 to 2 takes about one, and the rest shows that the mover then
  // stays there.
  for (int frame = 0; frame < 120; ++frame) engine.Frame(kFrame);
  EXPECT_NEAR(mover.transform().Position().y, 0.0f, 0.05f);
  // It backed away until the player was no longer inside MinDist.
  EXPECT_NEAR(glm::length(ft::Vec2{mover.transform().Position().x, mover.transform().Position().z}),
              2.0f, 0.05f);
}

TEST(RunFromPlayer, RunsTheRunClipAtDoubleSpeedWhenAsked) {
  ft::Engine engine;
  ASSERT_TRUE(engine.LoadSceneFromText(MoverScene("RunFromPlayer", 1)));
  ft::GameObject& mover = *engine.GetWorld().FindPath("Mover");
  mover.Get<RunFromPlayer>()->AnimSpped = true;
  engine.Frame(kFrame);
  // The speed is set on the `Animation` clip, although this mover reports running through the
  // `Animator` flag.
  EXPECT_FLOAT_EQ((*mover.FindChild("Model")->Get<ft::Animation>())["run"].speed, 2.0f);
}

}  // namespace
