/*
 * Runs one catch scenario against both catcher classes, whose names are the test parameters and
 * are written into the scene text. The tests call the trigger callbacks directly, press the button
 * the callbacks reveal, then advance time and check the state shortly before and after each
 * expected change. The press comes after a runner entry, because the button starts inactive.
 */
#include "objectives/ThiefCatch.hpp"

#include "actors/RunFromPlayer.hpp"
#include "objectives/ObjectiveScene.hpp"
#include "objectives/ThiefCatch1.hpp"
#include "platform/ui/Button.hpp"

namespace {

// A catcher of the class under test, the runner with its two models (its flight has no player
// to flee from here), a kid and the catch button. The car stands at (200, 0, 0).
std::string CatchScene(const std::string& catcherClass) {
  // The class name is spliced in between two raw strings as the component type. Catch and Next
  // start inactive, so finding them active later shows that the catcher acted.
  return ObjectiveScene(R"(
    {"name":"Catcher","position":[50,0,0],"components":[
      {"type":")" + catcherClass +
                        R"(","GameManage":"#gm","NextParticle":"#next",
       "CatchButton":"#catch"}]},
    {"name":"Runner","tag":"Theif","position":[60,1,0],"components":[
      {"type":"BoxCollider"},
      {"type":"CharacterController"},
      {"type":"RunFromPlayer","mainModel":"./Running"}],
     "children":[{"name":"Running","components":[{"type":"Animator"}]},
                 {"name":"Caught","active":false}]},
    {"name":"Kid","tag":"Ally","position":[70,0,0],"components":[{"type":"BoxCollider"}]},
    {"name":"Next","id":"next","active":false},
    {"name":"Catch","id":"catch","active":false,"components":[{"type":"Button"}]},)");
}

class Catching : public ObjectiveTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    Load(CatchScene(GetParam()));
    // With the car turned, an offset applied in its local axes would swap its x and z parts and
    // miss the expected landing points.
    Find("Car")->transform().SetRotation(ft::EulerDegrees(ft::Vec3(0.0f, 90.0f, 0.0f)));
  }
  // The lookup by ThiefCatch must also find a ThiefCatch1, since the result is dereferenced
  // unchecked.
  ThiefCatch& Catcher() { return *Find("Catcher")->Get<ThiefCatch>(); }
  ft::Button& Button() { return Comp<ft::Button>("Catch"); }
};

TEST_P(Catching, TheButtonFollowsTheRunnerInAndOut) {
  Catcher().OnTriggerEnter(Comp<ft::Collider>("Kid"));
  EXPECT_FALSE(Active("Catch")) << "only the runner counts";
  Catcher().OnTriggerEnter(Comp<ft::Collider>("Runner"));
  EXPECT_TRUE(Active("Catch"));
  EXPECT_EQ(Catcher().ThiefPlayer.Get(), Find("Runner"));
  // The kid leaving while the runner is still inside must not hide the button.
  Catcher().OnTriggerExit(Comp<ft::Collider>("Kid"));
  EXPECT_TRUE(Active("Catch"));
  Catcher().OnTriggerExit(Comp<ft::Collider>("Runner"));
  EXPECT_FALSE(Active("Catch"));
}

TEST_P(Catching, CatchWithTwoListenersTimeline) {
  // Leaving hides the button but keeps its listener, so entering twice leaves two and one press
  // runs the catch twice. The timeline below must hold regardless.
  Catcher().OnTriggerEnter(Comp<ft::Collider>("Runner"));
  Catcher().OnTriggerExit(Comp<ft::Collider>("Runner"));
  Catcher().OnTriggerEnter(Comp<ft::Collider>("Runner"));
  EXPECT_EQ(Button().ListenerCount(), 2u);
  ASSERT_TRUE(Button().Press());
  Mark();
  EXPECT_FALSE(Active("Catch"));
  EXPECT_FALSE(Comp<RunFromPlayer>("Runner").IsEnabled());
  EXPECT_FALSE(Comp<ft::BoxCollider>("Runner").IsEnabled());
  EXPECT_FALSE(Active("Runner/Running"));
  EXPECT_TRUE(Active("Runner/Caught"));

  const ft::Vec3 car = Find("Car")->transform().Position();
  // Checks sit 0.05 s either side of each change: the fade appears around 1.5, the move happens
  // around 2.5 and the fade ends around 3.0.
  RunTo(1.45);
  EXPECT_FALSE(Active("Canvas/Fade"));
  RunTo(1.55);
  EXPECT_TRUE(Active("Canvas/Fade"));
  RunTo(2.45);
  EXPECT_FALSE(Active("Next"));
  EXPECT_NEAR(Find("Runner")->transform().Position().x, 60.0f, 1e-4f);
  RunTo(2.55);
  EXPECT_TRUE(Active("Next"));
  // With the car at (200, 0, 0), the runner lands at (204, -1.4, 6) and the catcher at (205, 0,
  // 5).
  const ft::Vec3 runner = Find("Runner")->transform().Position();
  const ft::Vec3 catcher = Find("Catcher")->transform().Position();
  // World axes: the car's quarter turn does not turn the offsets.
  EXPECT_NEAR(glm::distance(runner, car + ft::Vec3(4.0f, -1.4f, 6.0f)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(catcher, car + ft::Vec3(5.0f, 0.0f, 5.0f)), 0.0f, 1e-4f);
  RunTo(2.95);
  EXPECT_TRUE(Active("Canvas/Fade"));
  RunTo(3.05);
  EXPECT_FALSE(Active("Canvas/Fade"));
  Run(1.0);
  EXPECT_FALSE(LevelSucceeded()) << "a catch does not end the level";
  EXPECT_NE(Find("Catcher"), nullptr) << "the catcher stays";
}

INSTANTIATE_TEST_SUITE_P(Classes, Catching, ::testing::Values("ThiefCatch", "ThiefCatch1"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
