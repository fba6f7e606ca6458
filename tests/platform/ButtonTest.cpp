/*
 * Checks what a button press runs and in what order, which states block it, and that an image's
 * fill amount is clamped. The button tests share a scene where Play sits below a canvas and a
 * canvas group and has two authored bindings to Menu's recorder. Recorders append "label:event"
 * strings to the shared Events() list, which is cleared so that earlier hooks do not mix with the
 * clicks being checked.
 */
#include <gtest/gtest.h>

#include "Recorder.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"

namespace fttest {
namespace {

using ::testing::ElementsAre;

class ButtonTest : public EngineTest {
 protected:
  void SetUp() override {
    Load(R"({"objects":[
      {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Panel","components":[{"type":"CanvasGroup"}],"children":[
          {"name":"Play","components":[{"type":"Button","onClick":[
            {"target":"#menu","component":"Recorder","operation":"Mark"},
            {"target":"#menu","component":"Recorder","operation":"Add","argument":3}]}]}]}]},
      {"name":"Menu","id":"menu","components":[{"type":"Recorder","label":"menu"}]},
      {"name":"L1","components":[{"type":"Recorder","label":"l1"}]},
      {"name":"L2","components":[{"type":"Recorder","label":"l2"}]}]})");
    // The first frame runs the recorders' start hooks, and clearing afterwards leaves the list
    // empty for the test.
    engine.Frame(1.0f / 60);
    Events().clear();
    button = Find("Canvas/Panel/Play").Get<ft::Button>();
  }
  // The recorder is passed as the listener's owner, which ties the listener to its lifetime. The
  // label is copied into the lambda, so the callback itself holds no reference to the recorder.
  void Listen(const char* path) {
    Recorder* owner = &RecorderAt(path);
    const std::string label = owner->label;
    button->AddListener(*owner, [label] { Record(label, "Heard"); });
  }
  ft::Button* button = nullptr;
};

TEST_F(ButtonTest, BindingsRunThenListenersInOrderSkippingRemovedOwners) {
  // Listeners are added in the reverse of the scene order, so the expected list proves that they
  // run in the order they were added.
  Listen("L2");
  Listen("L1");
  Listen("Menu");
  // Destroy takes effect at the end of a frame, so a frame must pass before the press. The clear
  // then drops the hooks that L1 recorded on removal.
  engine.Destroy(Find("L1"));
  engine.Frame(1.0f / 60);
  Events().clear();
  EXPECT_TRUE(button->Press());
  EXPECT_THAT(Events(), ElementsAre("menu:Mark", "menu:Add3", "l2:Heard", "menu:Heard"));
}

TEST_F(ButtonTest, ListenerAddedDuringAClickActsFromTheNextClick) {
  Recorder& menu = RecorderAt("Menu");
  button->AddListener(menu, [this, &menu] {
    Record("menu", "Heard");
    button->AddListener(menu, [] { Record("late", "Heard"); });
  });
  // Events are not cleared between presses: the first adds "menu", the second adds "menu" and the
  // "late" listener from the first. The second "late" listener, added during the second press, has
  // not run yet.
  button->Press();
  EXPECT_THAT(LabelsOf("Heard"), ElementsAre("menu"));
  button->Press();
  EXPECT_THAT(LabelsOf("Heard"), ElementsAre("menu", "menu", "late"));
}

struct GateCase {
  const char* what;
  // Makes one change that must block the press. As a plain function pointer it accepts only
  // lambdas without captures.
  void (*block)(ft::World&);
};

class ButtonGateTest : public ButtonTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ButtonGateTest, PressReachesTheButtonOnlyWhenEverythingAboveAllowsIt) {
  ft::World& world = engine.GetWorld();
  GetParam().block(world);
  EXPECT_FALSE(button->CanPress()) << GetParam().what;
  EXPECT_FALSE(button->Press());
  EXPECT_TRUE(Events().empty() || LabelsOf("Mark").empty());
  EXPECT_EQ(RecorderAt("Menu").marks, 0);
}

// The cases block the press at different levels: the button's own object and flag, the group above
// it, and the canvas object and component.
INSTANTIATE_TEST_SUITE_P(
    Gates, ButtonGateTest,
    ::testing::Values(
        GateCase{"button object inactive",
                 [](ft::World& w) { w.FindPath("Canvas/Panel/Play")->SetActive(false); }},
        GateCase{"ancestor inactive", [](ft::World& w) { w.FindPath("Canvas")->SetActive(false); }},
        GateCase{"canvas group not interactive",
                 [](ft::World& w) {
                   w.FindPath("Canvas/Panel")->Get<ft::CanvasGroup>()->interactable = false;
                 }},
        GateCase{"button not interactable",
                 [](ft::World& w) {
                   w.FindPath("Canvas/Panel/Play")->Get<ft::Button>()->interactable = false;
                 }},
        GateCase{"canvas disabled", [](ft::World& w) {
                   w.FindPath("Canvas")->Get<ft::Canvas>()->SetEnabled(false);
                 }}));

TEST_F(ButtonTest, BindingToARemovedComponentDoesNothing) {
  engine.Destroy(Find("Menu"));
  engine.Frame(1.0f / 60);
  // Press still returns true, so its result tells that the button took the press, not that a
  // binding ran.
  EXPECT_TRUE(button->Press());
  EXPECT_TRUE(LabelsOf("Mark").empty());
}

class ImageFillTest : public EngineTest,
                      public ::testing::WithParamInterface<std::pair<float, float>> {};

TEST_P(ImageFillTest, FillAmountIsKeptWithinZeroToOne) {
  const auto [given, kept] = GetParam();
  ft::GameObject& o = engine.GetWorld().CreateObject("Bar");
  ft::Image& image = o.Add<ft::Image>();
  image.SetFillAmount(given);
  EXPECT_FLOAT_EQ(image.FillAmount(), kept);
  // Authored values go through the same clamp.
  Load(R"({"objects":[{"name":"Authored","components":[{"type":"Image","fillAmount":)" +
       std::to_string(given) + "}]}]}");
  EXPECT_FLOAT_EQ(Find("Authored").Get<ft::Image>()->FillAmount(), kept);
}

INSTANTIATE_TEST_SUITE_P(Amounts, ImageFillTest,
                         ::testing::Values(std::pair{-0.5f, 0.0f}, std::pair{0.0f, 0.0f},
                                           std::pair{0.25f, 0.25f}, std::pair{1.0f, 1.0f},
                                           std::pair{3.0f, 1.0f}));

}  // namespace
}  // namespace fttest
