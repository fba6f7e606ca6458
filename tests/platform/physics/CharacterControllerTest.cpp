/*
 * Moves a capsule character through small scenes and checks where it ends up and which contact
 * flags its moves return. LoadPlayer builds the scene, and Walk steps the engine and then calls
 * Move itself with a simple gravity, since the player has no other component to drive it. The
 * vertical speed lives in the fixture and carries over from one Walk to the next, so a fall can be
 * followed one frame at a time. Parameterised cases sit on both sides of each limit, for slopes,
 * steps and wall speeds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScenes.hpp"

namespace fttest {
namespace {

using CC = ft::CharacterController;

class CharacterControllerTest : public EngineTest {
 protected:
  // Loads the ground, extra scene objects and a player standing at `start`.
  CC& LoadPlayer(const std::string& extraObjects, ft::Vec3 start = {0.0f, 0.0f, 0.0f}) {
    // extraObjects is placed between the ground and the player, so it must be empty or begin with
    // a comma.
    Load(R"({"objects":[)" + GroundObject() + extraObjects + R"(,
      {"name":"Player","position":[)" +
         std::to_string(start.x) + "," + std::to_string(start.y) + "," + std::to_string(start.z) +
         R"(],"components":[{"type":"CharacterController"}]}]})");
    return *Find("Player").Get<CC>();
  }

  // Walks at a horizontal velocity under gravity for a time at a frame rate, like the player's
  // movement does; returns the flags of every move.
  std::vector<std::int32_t> Walk(CC& cc, ft::Vec3 velocity, float seconds, float fps = 60.0f) {
    std::vector<std::int32_t> flags;
    const float dt = 1.0f / fps;
    for (int i = 0; i < static_cast<int>(seconds * fps); ++i) {
      engine.Frame(dt);
      // On the ground a steady -2 m/s keeps the capsule pressed down, so it follows slopes and
      // steps. In the air gravity adds up from there: at 60 fps the first airborne frame goes from
      // -2 to about -2.16.
      verticalSpeed_ = cc.IsGrounded() ? -2.0f : verticalSpeed_ - 9.81f * dt;
      // Move takes a displacement and not a velocity, hence the factor dt.
      flags.push_back(cc.Move((velocity + ft::Vec3{0.0f, verticalSpeed_, 0.0f}) * dt));
    }
    return flags;
  }

  ft::Vec3 At() { return Find("Player").transform().Position(); }

  float verticalSpeed_ = 0.0f;
};

TEST_F(CharacterControllerTest, StandingStillStaysGroundedEveryFrame) {
  CC& cc = LoadPlayer("");
  const float y0 = At().y;
  for (int i = 0; i < 300; ++i) {
    engine.Frame(1.0f / 60);
    // The flags are masked because other contact bits may be set too. The 300 moves ask for 15 m
    // downwards in all, yet the height may change by 3 cm at most.
    ASSERT_EQ(cc.Move({0.0f, -0.05f, 0.0f}) & CC::kBelow, CC::kBelow) << "frame " << i;
    ASSERT_TRUE(cc.IsGrounded());
  }
  EXPECT_NEAR(At().y, y0, 0.03f);
}

struct SlopeCase {
  const char* name;
  float degrees;
  bool climbs;
};

class CharacterSlopeTest : public CharacterControllerTest,
                           public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(CharacterSlopeTest, ClimbsWalkableSlopesOnly) {
  const SlopeCase& c = GetParam();
  // A long ramp rising along +z from about z = 11.
  CC& cc = LoadPlayer(R"(,{"name":"Ramp","position":[0,0,12],"rotation":[)" +
                          std::to_string(-c.degrees) +
                          R"(,0,0],"components":[{"type":"BoxCollider","size":[8,0.5,20]}]})",
                      {0.0f, 0.0f, 8.0f});
  // Three seconds at 3 m/s lead from z = 8 to z = 17 on open ground, far enough to be well up a
  // ramp that can be climbed.
  const std::vector<std::int32_t> flags = Walk(cc, {0.0f, 0.0f, 3.0f}, 3.0f);
  // 11.5 only approximates where the ramp's top meets the ground, which is about z = 11.0 at 15
  // degrees and 11.6 at 35; that is why the height may be off by half a metre. At 35 degrees and z
  // = 17 the rise is 0.70 * 5.5, about 3.85 m.
  const float expectedRise = std::tan(glm::radians(c.degrees)) * (At().z - 11.5f);
  if (c.climbs) {
    EXPECT_GT(At().z, 16.0f);
    EXPECT_NEAR(At().y, expectedRise, 0.5f);
    EXPECT_TRUE(cc.IsGrounded());
    // Standing on the slope afterwards does not slide down it.
    const ft::Vec3 parked = At();
    // Gravity goes on pressing the capsule down during this second, so a controller that slid
    // along the slope would drift away from the parked spot.
    Walk(cc, {0.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_NEAR(glm::distance(At(), parked), 0.0f, 0.05f);
    EXPECT_TRUE(cc.IsGrounded());
  } else {
    EXPECT_LT(At().y, 0.5f);
    EXPECT_LT(At().z, 12.5f);
    // The last move still reports a side contact: the steep ramp is treated as a wall and not as
    // ground.
    EXPECT_NE(flags.back() & CC::kSides, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, CharacterSlopeTest,
                         ::testing::Values(SlopeCase{"Gentle", 15.0f, true},
                                           SlopeCase{"Walkable", 35.0f, true},
                                           SlopeCase{"TooSteep", 60.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WallCase {
  const char* name;
  float speed;
  float fps;
};

class CharacterWallTest : public CharacterControllerTest,
                          public ::testing::WithParamInterface<WallCase> {};

TEST_P(CharacterWallTest, NeverPassesThroughAThinWall) {
  const WallCase& c = GetParam();
  CC& cc = LoadPlayer(R"(,{"name":"Wall","position":[0,1.5,5],"components":[
    {"type":"BoxCollider","size":[20,3,0.1]}]})");
  // The slowest frame rate is the hardest case: 60 m/s at 10 fps asks for 6 m in one move, past a
  // wall 5 m away and only 0.1 m thick. Testing just the end position of a move would miss it.
  const std::vector<std::int32_t> flags = Walk(cc, {0.0f, 0.0f, c.speed}, 2.0f, c.fps);
  // The wall's near face is at z = 4.95; the capsule's radius is 0.4.
  EXPECT_LE(At().z, 4.95f - 0.4f + 1e-3f);
  // Together with the line above this allows z from 4.45 to 4.551, so stopping far short of the
  // wall fails as well.
  EXPECT_GT(At().z, 4.95f - 0.4f - 0.1f);
  EXPECT_NE(flags.back() & CC::kSides, 0);
  EXPECT_NE(flags.back() & CC::kBelow, 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, CharacterWallTest,
                         ::testing::Values(WallCase{"Walk60", 3.0f, 60.0f},
                                           WallCase{"Sprint30", 12.0f, 30.0f},
                                           WallCase{"Dash30", 60.0f, 30.0f},
                                           WallCase{"DashAt10fps", 60.0f, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterControllerTest, SlidesAlongAWallMetAtAnAngle) {
  CC& cc = LoadPlayer(R"(,{"name":"Wall","position":[0,1.5,3],"components":[
    {"type":"BoxCollider","size":[20,3,0.2]}]})");
  Walk(cc, {2.0f, 0.0f, 2.0f}, 3.0f);
  // The wall's near face is at 3 - 0.1 = 2.9, and the capsule's radius keeps its centre 0.4 in
  // front of that.
  EXPECT_LE(At().z, 2.9f - 0.4f + 1e-3f);
  EXPECT_GT(At().x, 4.0f);  // kept moving along the wall
}

struct StepCase {
  const char* name;
  float height;
  bool climbs;
};

class CharacterStepTest : public CharacterControllerTest,
                          public ::testing::WithParamInterface<StepCase> {};

TEST_P(CharacterStepTest, StepsUpNoHigherThanTheStepOffset) {
  const StepCase& c = GetParam();
  const std::string h = std::to_string(c.height);
  // A box is placed by its centre, so half the height puts its underside on the ground: a step of
  // 0.28 is centred at 0.14. Its near face is at z = 6 - 2 = 4.
  CC& cc = LoadPlayer(R"(,{"name":"Step","position":[0,)" + std::to_string(c.height / 2) +
                      R"(,6],"components":[{"type":"BoxCollider","size":[6,)" + h + R"(,4]}]})");
  // 2.5 s at 3 m/s reach z = 7.5 at most, still on top of the step, which ends at z = 8.
  Walk(cc, {0.0f, 0.0f, 3.0f}, 2.5f);
  if (c.climbs) {
    EXPECT_GT(At().z, 5.0f);
    EXPECT_NEAR(At().y, c.height, 0.05f);
    EXPECT_TRUE(cc.IsGrounded());
  } else {
    EXPECT_LT(At().z, 4.0f - 0.4f + 1e-3f);
    EXPECT_NEAR(At().y, 0.0f, 0.05f);
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, CharacterStepTest,
                         ::testing::Values(StepCase{"Kerb", 0.15f, true},
                                           StepCase{"Stair", 0.28f, true},
                                           StepCase{"Ledge", 0.6f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterControllerTest, JumpLeavesTheGroundHitsTheCeilingAndLandsAgain) {
  CC& cc = LoadPlayer(R"(,{"name":"Ceiling","position":[0,2.6,0],"components":[
    {"type":"BoxCollider","size":[6,0.2,6]}]})");
  Walk(cc, {}, 0.2f);
  ASSERT_TRUE(cc.IsGrounded());
  // Unhindered, 6 m/s would rise 36 / (2 * 9.81), about 1.8 m. Only 0.7 m is free above the head,
  // so the jump has to meet the ceiling.
  verticalSpeed_ = 6.0f;
  bool airborne = false;
  bool bumped = false;
  float highest = 0.0f;
  // Walk is not used for the jump, because it would set the speed back to -2 while the controller
  // still counts as grounded.
  for (int i = 0; i < 120; ++i) {
    engine.Frame(1.0f / 60);
    verticalSpeed_ -= 9.81f / 60;
    const std::int32_t flags = cc.Move({0.0f, verticalSpeed_ / 60, 0.0f});
    if (flags & CC::kAbove) {
      bumped = true;
      // Without this the leftover upward speed would hold the capsule against the ceiling until
      // gravity had used it up.
      verticalSpeed_ = std::min(verticalSpeed_, 0.0f);
    }
    airborne |= (flags & CC::kBelow) == 0;
    highest = std::max(highest, At().y);
    // A ground contact counts as the landing only after a move without one, so the take-off cannot
    // end the loop.
    if (airborne && (flags & CC::kBelow)) break;
  }
  EXPECT_TRUE(airborne);
  EXPECT_TRUE(bumped);
  // The ceiling's underside is at 2.5 and the capsule is 1.8 tall.
  EXPECT_LE(highest, 2.5f - 1.8f + 1e-3f);
  EXPECT_GT(highest, 0.6f);
  EXPECT_TRUE(cc.IsGrounded());
  EXPECT_NEAR(At().y, 0.0f, 0.05f);
}

TEST_F(CharacterControllerTest, WalkingOffALedgeFallsAndLands) {
  CC& cc = LoadPlayer(R"(,{"name":"Roof","position":[0,1.5,0],"components":[
    {"type":"BoxCollider","size":[4,1,4]}]})",
                      {0.0f, 2.0f, 0.0f});
  Walk(cc, {}, 0.3f);
  EXPECT_NEAR(At().y, 2.0f, 0.05f);
  std::vector<std::int32_t> flags = Walk(cc, {0.0f, 0.0f, 3.0f}, 2.0f);
  EXPECT_GT(At().z, 4.0f);
  EXPECT_NEAR(At().y, 0.0f, 0.05f);
  // At least one move must lack ground contact, which proves a real fall and not a snap from the
  // roof to the ground.
  EXPECT_NE(
      std::count_if(flags.begin(), flags.end(), [](std::int32_t f) { return !(f & CC::kBelow); }),
      0);
  EXPECT_TRUE(cc.IsGrounded());
}

// Off a roof's edge and down to the ground: the ground below is the roof under the feet while
// on it, the ground's top all the way down, then the ground under the feet again.
TEST_F(CharacterControllerTest, KnowsTheGroundBelowWhileFalling) {
  CC& cc = LoadPlayer(R"(,{"name":"Roof","position":[0,1.5,0],"components":[
    {"type":"BoxCollider","size":[4,1,4]}]})",
                      {0.0f, 2.0f, 0.0f});
  Walk(cc, {}, 0.3f);
  ASSERT_TRUE(cc.GroundBelow());
  EXPECT_NEAR(*cc.GroundBelow(), 2.0f, 0.05f);
  int falling = 0;
  for (int frame = 0; frame < 120; ++frame) {
    // One frame per call; the fall still speeds up because the fixture keeps the vertical speed
    // between calls.
    Walk(cc, {0.0f, 0.0f, 3.0f}, 1.0f / 60.0f);
    ASSERT_TRUE(cc.GroundBelow()) << "frame " << frame;
    // Straight below the capsule's middle: the roof up to its edge at z = 2, then the ground.
    if (std::abs(At().z - 2.0f) < 0.01f) continue;
    // Grounded, the answer is the height of the feet, even on the roof's rim. In the air it
    // depends on z alone: 2 over the roof, 0 past its edge.
    const float expected = cc.IsGrounded() ? At().y : (At().z > 2.0f ? 0.0f : 2.0f);
    EXPECT_NEAR(*cc.GroundBelow(), expected, 0.05f) << "frame " << frame << " at " << At().z;
    falling += (!cc.IsGrounded() && At().y > 0.5f) ? 1 : 0;
  }
  // Makes sure that the airborne case was really tested, on more than five frames above half a
  // metre.
  EXPECT_GT(falling, 5);
  EXPECT_NEAR(*cc.GroundBelow(), 0.0f, 0.05f);
}

TEST_F(CharacterControllerTest, KnowsNoGroundBelowBeyondTheEdgeOfTheWorld) {
  // The default ground reaches 50 m each way, so x = 80 has nothing under it and the optional
  // height must stay empty.
  CC& cc = LoadPlayer("", {80.0f, 5.0f, 0.0f});
  Walk(cc, {}, 0.1f);
  EXPECT_FALSE(cc.IsGrounded());
  EXPECT_FALSE(cc.GroundBelow());
}

TEST_F(CharacterControllerTest, TwoControllersBlockEachOther) {
  Load(R"({"objects":[)" + GroundObject() + R"(,
    {"name":"A","components":[{"type":"CharacterController"}]},
    {"name":"B","position":[0,0,3],"components":[{"type":"CharacterController"}]}]})");
  CC& a = *Find("A").Get<CC>();
  for (int i = 0; i < 120; ++i) {
    engine.Frame(1.0f / 60);
    // At 4 m/s for two seconds A would cover 8 m and pass B at z = 3; two radii of 0.4 keep the
    // centres at least 0.8 apart.
    a.Move(ft::Vec3{0.0f, -0.1f, 4.0f} / 60.0f);
  }
  EXPECT_LE(Find("A").transform().Position().z, 3.0f - 0.8f + 1e-3f);
}

}  // namespace
}  // namespace fttest
