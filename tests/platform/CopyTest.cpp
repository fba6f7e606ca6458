/*
 * Checks that Instantiate copies an object tree, from a scene template or from a live object. The
 * template's recorder carries plain values, lists and references to itself, its child and an
 * object outside the tree, so a test can tell which references move to the copy. The Events() list
 * shows which hooks ran inside the call and which waited for a frame.
 */
#include <gtest/gtest.h>

#include "Recorder.hpp"
#include "platform/ui/Button.hpp"

namespace fttest {
namespace {

using ::testing::ElementsAre;

class CopyTest : public EngineTest {
 protected:
  void SetUp() override {
    // The same Arm is reached by relative path, by id and from inside a list, which covers object,
    // component and list references. Off is both inactive and holds a disabled recorder.
    Load(R"({"objects":[
      {"name":"Outside","components":[{"type":"Recorder","label":"outside"}]}],
    "templates":[
      {"name":"Body","id":"body","tag":"Enemy","position":[5,5,5],"components":[
        {"type":"Recorder","label":"body","count":3,"speed":2.5,"numbers":[1,2],
         "target":"./Arm","peer":"#arm","others":["Outside","./Arm","."],
         "route":[{"name":"p","at":[1,2,3]}]},
        {"type":"Button","onClick":[{"target":"#arm","component":"Recorder","operation":"Mark"}]}],
       "children":[
        {"name":"Arm","id":"arm","position":[0,1,0],"components":[{"type":"Recorder","label":"arm"}]},
        {"name":"Off","active":false,"components":[{"type":"Recorder","label":"off","enabled":false}]}]}]})");
  }
};

TEST_F(CopyTest, TemplatesNeverWake) {
  EXPECT_THAT(Events(), ElementsAre("outside:Awake", "outside:OnEnable"));
  EXPECT_EQ(engine.GetWorld().FindPath("Body"), nullptr);
  EXPECT_EQ(engine.GetWorld().FindAll<Recorder>().size(), 1u);
}

TEST_F(CopyTest, CopyClonesTheTreeWithFieldValuesAndPointsInsideReferencesIntoTheCopy) {
  const Recorder& outside = RecorderAt("Outside");
  const ft::GameObject* original = outside.target.Get();  // not authored: stays empty
  EXPECT_EQ(original, nullptr);
  ft::GameObject* body = nullptr;
  // FindPath does not return templates, but Roots() does list them, so the template is picked out
  // by name.
  for (ft::GameObject* root : engine.GetWorld().Roots())
    if (root->name == "Body") body = root;
  ASSERT_NE(body, nullptr);
  Events().clear();

  const ft::Quat turn = ft::EulerDegrees({0.0f, 90.0f, 0.0f});
  ft::GameObject& copy = engine.Instantiate(*body, {10.0f, 0.0f, -2.0f}, turn);
  // Woken inside the call; the inactive child and the disabled behaviour wait.
  EXPECT_THAT(Events(), ElementsAre("body:Awake", "body:OnEnable", "arm:Awake", "arm:OnEnable"));

  EXPECT_EQ(copy.name, "Body");
  EXPECT_EQ(copy.tag, "Enemy");
  EXPECT_TRUE(copy.ActiveInHierarchy());
  EXPECT_FALSE(copy.IsTemplate());
  ASSERT_EQ(copy.ChildCount(), 2u);
  EXPECT_FALSE(copy.Child(1)->ActiveSelf());
  EXPECT_FALSE(copy.Child(1)->Get<Recorder>()->IsEnabled());
  // The position passed in replaces the authored (5, 5, 5). Arm's offset (0, 1, 0) lies on the
  // axis of the turn, so it ends at (10, 1, -2).
  EXPECT_NEAR(glm::distance(copy.transform().Position(), ft::Vec3(10, 0, -2)), 0.0f, 1e-5f);
  // The child keeps its local offset under the turned root.
  EXPECT_NEAR(glm::distance(copy.Child(0)->transform().Position(), ft::Vec3(10, 1, -2)), 0.0f,
              1e-5f);

  const Recorder& r = *copy.Get<Recorder>();
  ft::GameObject* arm = copy.Child(0);
  EXPECT_EQ(r.count, 3);
  EXPECT_FLOAT_EQ(r.speed, 2.5f);
  EXPECT_THAT(r.numbers, ElementsAre(1, 2));
  ASSERT_EQ(r.route.size(), 1u);
  EXPECT_EQ(r.route[0].at, ft::Vec3(1, 2, 3));
  EXPECT_EQ(r.target.Get(), arm);
  EXPECT_EQ(r.peer.Get(), arm->Get<Recorder>());
  ASSERT_EQ(r.others.size(), 3u);
  EXPECT_EQ(r.others[0].Get(), &Find("Outside"));  // outside the tree: unchanged
  EXPECT_EQ(r.others[1].Get(), arm);
  EXPECT_EQ(r.others[2].Get(), &copy);

  // The button's binding targets the copy's arm, not the template's.
  Events().clear();
  // This frame runs the copy's start hooks, and the clear after it drops them before the click.
  engine.Frame(1.0f / 60);
  Events().clear();
  copy.Get<ft::Button>()->Click();
  EXPECT_EQ(arm->Get<Recorder>()->marks, 1);

  // Two copies are independent.
  ft::GameObject& second = engine.Instantiate(*body, {}, ft::Quat{1, 0, 0, 0});
  // The second copy must refer to its own Arm, even though a first copy was already made from the
  // same template.
  EXPECT_NE(second.Get<Recorder>()->target.Get(), arm);
  EXPECT_EQ(second.Get<Recorder>()->target.Get(), second.Child(0));
}

TEST_F(CopyTest, CopyOfALiveObjectStartsNextFrame) {
  // Gets Outside's own start out of the way, so the one start recorded later belongs to the copy.
  engine.Frame(1.0f / 60);
  Events().clear();
  ft::GameObject& copy = engine.Instantiate(Find("Outside"), {}, ft::Quat{1, 0, 0, 0});
  // Awake and OnEnable have already run with the copied label "outside" when Instantiate returns.
  // The new label therefore shows up first in the start hook of the next frame.
  copy.Get<Recorder>()->label = "copy";
  engine.Frame(1.0f / 60);
  EXPECT_THAT(Events(), ElementsAre("outside:Awake", "outside:OnEnable", "copy:Start"));
}

}  // namespace
}  // namespace fttest
