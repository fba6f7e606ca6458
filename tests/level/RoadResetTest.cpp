// Putting a lost car or walker back on the road, on a fixture town: one road along z at x = 0,
// a wall across the grass beside it, and a fade image.
#include <gtest/gtest.h>

#include "level/RoadReset.hpp"
#include "platform/Input.hpp"
#include "platform/Recorder.hpp"
#include "platform/physics/PhysicsScenes.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace fttest {
namespace {

// The road's top is at y = 0.01 (-0.04 plus half of 0.1) and it runs from z = -100 to 100; the
// wall's near face is at x = 29. The fade image starts inactive because the test takes its
// switching on as the start of a reset.
std::string ResetScene(const std::string& lost) {
  return R"({"objects":[)" + GroundObject(150.0f) + R"(,
    {"name":"Roads","id":"roads","children":[
      {"name":"Road","position":[0,-0.04,0],"scale":[8,0.1,200],
       "components":[{"type":"BoxCollider"}]}]},
    {"name":"Wall","position":[30,2,20],"scale":[2,4,30],"components":[{"type":"BoxCollider"}]},
    {"name":"FadeImage","id":"fade","active":false},
    )" + lost +
         "]}";
}

// The ids here must match those in ResetScene.
const char* const kReset =
    R"({"type":"RoadReset","Ways":["#roads"],"FadeImage":"#fade","townMin":[-100,-100],"townMax":[100,100]})";

std::string Car(const std::string& position, const std::string& rotation) {
  return R"({"name":"Lost","position":)" + position + R"(,"rotation":)" + rotation +
         R"(,"components":[
      {"type":"Rigidbody","mass":1200,"centerOfMass":[0,-0.4,0]},
      {"type":"BoxCollider","size":[1.8,1.0,4.0]},
      {"type":"CarController"},)" +
         kReset + "]}";
}

std::string Walker(const std::string& position) {
  return R"({"name":"Lost","position":)" + position + R"(,"components":[
      {"type":"CharacterController"},{"type":"Walker","velocity":[0,0,0]},)" +
         kReset + "]}";
}

struct ResetCase {
  const char* name;
  std::string lost;
  float throttle;
  float lostSeconds;  // before the fade begins, at the latest
  float facingZ;      // sign of the facing along the road afterwards
};

const ResetCase kCases[] = {
    {"CarOnItsSide", Car("[12,1,30]", "[0,0,90]"), 0.0f, 2.5f, 1.0f},
    {"CarPinnedAgainstAWall", Car("[26,0.6,20]", "[0,90,0]"), 1.0f, 4.5f, 1.0f},
    {"CarBelowTheGround", Car("[20,-6,-30]", "[0,180,0]"), 0.0f, 0.1f, -1.0f},
    {"WalkerBelowTheGround", Walker("[-15,-4,50]"), 0.0f, 0.1f, 1.0f},
};

class RoadResetTest : public EngineTest, public testing::WithParamInterface<ResetCase> {};

TEST_P(RoadResetTest, FadesOutPutsItOnTheRoadFacingAlongAndFadesIn) {
  const ResetCase& c = GetParam();
  Load(ResetScene(c.lost));
  engine.GetInput().SetAxis(ft::input::kThrottle, c.throttle);
  ft::GameObject& lost = Find("Lost");
  ft::GameObject& fade = Find("FadeImage");
  int frames = 0;
  // The frame limit, 152 for 2.5 s, ends the loop when no reset comes, so the assertion below
  // fails instead of the test hanging.
  while (!fade.ActiveSelf() && frames < static_cast<int>(c.lostSeconds * 60) + 2) {
    Frames(1);
    ++frames;
  }
  ASSERT_TRUE(fade.ActiveSelf()) << "no reset within " << c.lostSeconds << " s";
  EXPECT_EQ(lost.Get<RoadReset>()->Resets(), 0) << "moved only once the screen is dark";
  // At 60 frames a second this is a little over a second, within which the fade out, the move and
  // the fade in must all be over.
  Frames(70);
  EXPECT_EQ(lost.Get<RoadReset>()->Resets(), 1);
  EXPECT_FALSE(fade.ActiveSelf());
  const ft::Transform& t = lost.transform();
  // The road runs along z, so x alone tells whether it is on the centre line.
  EXPECT_NEAR(t.Position().x, 0.0f, 0.3f) << "on the road's centre line";
  EXPECT_GT(t.Position().y, -0.1f);
  EXPECT_GT(t.Up().y, 0.95f);
  EXPECT_GT(t.Forward().z * c.facingZ, 0.95f);
  // It stays put back: the same thing does not happen again.
  engine.GetInput().SetAxis(ft::input::kThrottle, 0.0f);
  // Four seconds outlast the 2 s wait for lying on its side, so a car that tipped over again would
  // be counted twice.
  Frames(240);
  EXPECT_EQ(lost.Get<RoadReset>()->Resets(), 1);
  EXPECT_GT(lost.transform().Up().y, 0.95f);
}

INSTANTIATE_TEST_SUITE_P(Lost, RoadResetTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The throttle stays fully on throughout. The car must first cover more than 60 m, from z = -80
// past -20. Then frozen constraints hold it still for another 600 frames, far beyond the 3 s
// pushing wait, and that must not count as pinned. The count is read at the end and so covers both
// halves.
TEST_F(EngineTest, ACarDrivenAlongTheRoadOrHeldByTheLevelIsLeftAlone) {
  Load(ResetScene(Car("[0,0.6,-80]", "[0,0,0]")));
  engine.GetInput().SetAxis(ft::input::kThrottle, 1.0f);
  Frames(600);
  ft::GameObject& car = Find("Lost");
  EXPECT_GT(car.transform().Position().z, -20.0f);
  car.Get<ft::Rigidbody>()->SetConstraints(ft::Rigidbody::kFreezeAll);
  Frames(600);
  EXPECT_EQ(car.Get<RoadReset>()->Resets(), 0);
  EXPECT_FALSE(Find("FadeImage").ActiveSelf());
}

}  // namespace
}  // namespace fttest
