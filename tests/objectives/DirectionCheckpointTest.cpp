/*
 * Sends the player or the car into a DirectionCheckpoint and checks which route its fields choose:
 * wait for a button, run a faded or a quick action, handle a car arrival, pass straight on or end
 * the level. The tests load a small scene from CheckpointScene and call Enter. The timed ones then
 * call Mark and use RunTo to look just before and just after each expected change, mostly 0.05 s
 * to either side. What they read back is mainly which scene objects are active and whether the
 * step itself still exists.
 */
#include "objectives/DirectionCheckpoint.hpp"

#include "actors/PlayerAnimationC.hpp"
#include "actors/PlayerInputControllerC.hpp"
#include "objectives/ObjectiveScene.hpp"
#include "platform/media/Animator.hpp"
#include "platform/media/AudioSource.hpp"
#include "platform/media/ParticleSystem.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/ui/Button.hpp"

namespace {

// A checkpoint at x = 100 with the given extra fields, its successor, the shared action button
// and two scenery items.
std::string CheckpointScene(const std::string& fields, const std::string& managerFields = "") {
  // The fields are pasted in after a comma and before the closing brace, so a caller gives at
  // least one field, with no comma at either end. Next, Action and ItemOn start inactive and
  // ItemOff active, so a change to one of them shows as a flip.
  return ObjectiveScene(R"(
    {"name":"Step","position":[100,0,0],"components":[
      {"type":"DirectionCheckpoint","GM":"#gm","NextParticle":"#next","mainModel":"#model0",)" +
                            fields + R"(},
      {"type":"ParticleSystem"}],
     "children":[{"name":"Glow","components":[{"type":"ParticleSystem"}]}]},
    {"name":"Next","id":"next","active":false},
    {"name":"Action","id":"action","active":false,"components":[{"type":"Button"}]},
    {"name":"ItemOn","id":"itemon","active":false},
    {"name":"ItemOff","id":"itemoff"},)",
                        managerFields);
}

// The rows that hold this value succeed at once and leave the test before nextAt is read.
constexpr double kNever = -1.0;

// The four flags after the name are written into the scene; the last three members are what must
// follow. Rows are filled by position, so the order of the members matters.
struct WalkerCase {
  const char* name;
  bool button;
  bool anim;
  bool fadeOn;
  bool success;
  bool buttonShown;     // the entry only shows the button
  bool succeedsAtOnce;  // level success on the spot
  double nextAt;        // seconds after the action starts that the next checkpoint shows
};

// The walking visitor's decision table, one row per case; a button row is then pressed and must
// continue as its matching button-less row.
const WalkerCase kWalkerCases[] = {
    {"ButtonWaitsForPress", true, false, false, false, true, false, 0.0},
    {"ButtonThenFadedAction", true, true, true, false, true, false, 4.0},
    {"SuccessOnFoot", false, false, false, true, false, true, kNever},
    {"SuccessIgnoresFade", false, false, true, true, false, true, kNever},
    {"PassOn", false, false, false, false, false, false, 0.0},
    {"FadedAction", false, true, true, false, false, false, 4.0},
    {"FadedActionNeverSucceeds", false, true, true, true, false, false, 4.0},
    {"QuickAction", false, true, false, false, false, false, 2.0},
    {"QuickActionNeverSucceeds", false, true, false, true, false, false, 2.0},
};

class WalkerDecision : public ObjectiveTest, public ::testing::WithParamInterface<WalkerCase> {};

TEST_P(WalkerDecision, FollowsTheTable) {
  const WalkerCase& c = GetParam();
  // These two flags are written for every row, while the button and the animation are left out
  // unless the row asks for them, because their absence is what selects the other routes.
  std::string fields = std::string(R"("FadeOn":)") + (c.fadeOn ? "true" : "false") +
                       R"(,"Success":)" + (c.success ? "true" : "false");
  if (c.button) fields += R"(,"ActionButton":"#action")";
  if (c.anim) fields += R"(,"ActionAnim":"Wave")";
  Load(CheckpointScene(fields));

  const DirectionCheckpoint& step = Comp<DirectionCheckpoint>("Step");
  Enter<DirectionCheckpoint>("Step", "Player");
  // The scene gives the step no Player field, so the reference has to be filled while the test
  // runs.
  EXPECT_EQ(step.Player.Get(), Find("Player"));
  EXPECT_EQ(Active("Action"), c.buttonShown);
  if (c.button) {
    EXPECT_FALSE(Active("Next")) << "the action waits for the press";
    EXPECT_TRUE(Comp<ft::Button>("Action").Press());
    EXPECT_FALSE(Active("Action")) << "the press hides the button";
  }
  // Time counts from here, after any press, so a button row and its matching row without a button
  // share the same nextAt.
  Mark();
  // Rows with nextAt 0 are checked after this single frame: the next checkpoint must show and the
  // step must be gone by then.
  engine.Frame(kFrame);
  EXPECT_EQ(LevelSucceeded(), c.succeedsAtOnce);
  if (c.succeedsAtOnce) {
    EXPECT_FALSE(Comp<ft::ParticleSystem>("Step").IsPlaying());
    EXPECT_FALSE(Comp<ft::ParticleSystem>("Step/Glow").IsPlaying()) << "child effects stop too";
    RunTo(0.95);
    EXPECT_NE(Find("Step"), nullptr);
    RunTo(1.05);
    EXPECT_EQ(Find("Step"), nullptr) << "removed 1 s after the success";
    EXPECT_FALSE(Active("Next"));
    // A level that ended has no next checkpoint, so the checks on advancing below do not apply.
    return;
  }
  // For nextAt 4.0 this looks at 3.95 s, when nothing may have advanced, and again at 4.05 s, when
  // it must have.
  if (c.nextAt > 0.0) {
    RunTo(c.nextAt - 0.05);
    EXPECT_FALSE(Active("Next"));
    EXPECT_NE(Find("Step"), nullptr);
    RunTo(c.nextAt + 0.05);
  }
  EXPECT_TRUE(Active("Next"));
  EXPECT_EQ(Find("Step"), nullptr) << "a step that advances removes itself";
  // Waits well past the last timed change, so a late success would be caught too, above all in the
  // two NeverSucceeds rows, which do set Success.
  Run(6.0);
  EXPECT_FALSE(LevelSucceeded()) << "only an action-less step ends the level";
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, WalkerDecision, ::testing::ValuesIn(kWalkerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole course of a faded action: sound, animation and locked joystick at entry, the fade
// image at 1 s, the item change behind it at 3 s, and at 4 s the image goes, the joystick returns
// and the next checkpoint shows.
TEST_F(ObjectiveTest, FadedActionTimeline) {
  Load(CheckpointScene(
      R"("FadeOn":true,"OnObject":true,"ChangeAnimatorLayer":true,"ActionAnim":"Pour",
         "EatSound":"splash","OnItems":["#itemon"],"OffItems":["#itemoff"])"));
  Enter<DirectionCheckpoint>("Step", "Player");
  Mark();
  // No frame has run since the entry, so the sound, the animation, the layer weight and the hidden
  // joystick must all come from the entry itself.
  EXPECT_EQ(Comp<ft::AudioSource>("Player").CountOneShots("splash", 1.0f), 1);
  EXPECT_EQ(Comp<ft::Animator>("Player/Model0").state, "Pour");
  EXPECT_FLOAT_EQ(Comp<ft::Animator>("Player/Model0").GetLayerWeight(2), 1.0f);
  EXPECT_FALSE(Active("Canvas/Joystick"));
  RunTo(0.95);
  EXPECT_FALSE(Active("Canvas/Fade"));
  RunTo(1.05);
  EXPECT_TRUE(Active("Canvas/Fade"));
  RunTo(2.95);
  EXPECT_FALSE(Active("ItemOn"));
  EXPECT_TRUE(Active("ItemOff"));
  RunTo(3.05);
  EXPECT_TRUE(Active("ItemOn"));
  EXPECT_FALSE(Active("ItemOff"));
  RunTo(3.95);
  EXPECT_TRUE(Active("Canvas/Fade"));
  EXPECT_FALSE(Active("Canvas/Joystick"));
  EXPECT_FALSE(Active("Next"));
  RunTo(4.05);
  EXPECT_FALSE(Active("Canvas/Fade"));
  EXPECT_TRUE(Active("Canvas/Joystick"));
  EXPECT_TRUE(Active("Next"));
  EXPECT_EQ(Find("Step"), nullptr);
}

TEST_F(ObjectiveTest, FadedActionPutsThePlayerIntoTheCarAfterTwoSeconds) {
  Load(CheckpointScene(R"("FadeOn":true,"EnterCar":true,"ActionAnim":"Wave")"));
  // Switched on by hand, so that its hiding at 2 s can be seen as the start of the car entry.
  Find("Canvas/CarIn")->SetActive(true);
  Enter<DirectionCheckpoint>("Step", "Player");
  Mark();
  RunTo(1.95);
  EXPECT_TRUE(Active("Canvas/CarIn"));
  RunTo(2.05);
  EXPECT_FALSE(Active("Canvas/CarIn")) << "the car entry has begun";
  // The player is still there just after 2 s and gone by 3.05 s: getting in takes time after the
  // button hides.
  EXPECT_TRUE(Active("Player"));
  RunTo(3.05);
  EXPECT_FALSE(Active("Player")) << "seated in the car";
  EXPECT_TRUE(Active("CarCamera"));
}

struct ModelCase {
  int level;
  bool changemodel;
  const char* expected;  // the model the player's movement drives afterwards; "" for untouched
};

class FadedModelSwitch : public ObjectiveTest, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(FadedModelSwitch, EndsOnTheExpectedModel) {
  const ModelCase& c = GetParam();
  // The level number reaches the scene as the manager's ID, and that fragment brings its own
  // trailing comma.
  Load(CheckpointScene(std::string(R"("FadeOn":true,"ActionAnim":"Wave","changemodel":)") +
                           (c.changemodel ? "true" : "false"),
                       R"("ID":)" + std::to_string(c.level) + ","));
  Enter<DirectionCheckpoint>("Step", "Player");
  const ft::GameObject* model = Comp<PlayerInputControllerC>("Player").mainModel.Get();
  // The reference may be null, as in level 3 without changemodel, so it is tested before the name
  // is read.
  const std::string name = model ? model->name : "";
  EXPECT_EQ(name, c.expected);
}

// With changemodel set, both levels end on Model0. Without it the level decides: 2 gives Model1,
// while 3 leaves the reference unset.
INSTANTIATE_TEST_SUITE_P(Levels, FadedModelSwitch,
                         ::testing::Values(ModelCase{2, false, "Model1"},
                                           ModelCase{2, true, "Model0"}, ModelCase{3, false, ""},
                                           ModelCase{3, true, "Model0"}));

struct LayerCase {
  bool changeLayer;
  float layer1;
  float layer2;
};

class QuickLayers : public ObjectiveTest, public ::testing::WithParamInterface<LayerCase> {};

// Leaving out FadeOn makes this the quick action. Its layer change sets layer 1 to 0.5 and layer 2
// to 1; without the flag both stay at 0.
TEST_P(QuickLayers, SetsTheLayerWeights) {
  const LayerCase& c = GetParam();
  Load(CheckpointScene(std::string(R"("ActionAnim":"Stir","ChangeAnimatorLayer":)") +
                       (c.changeLayer ? "true" : "false")));
  Enter<DirectionCheckpoint>("Step", "Player");
  const ft::Animator& animator = Comp<ft::Animator>("Player/Model0");
  EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), c.layer1);
  EXPECT_FLOAT_EQ(animator.GetLayerWeight(2), c.layer2);
}

INSTANTIATE_TEST_SUITE_P(Weights, QuickLayers,
                         ::testing::Values(LayerCase{true, 0.5f, 1.0f},
                                           LayerCase{false, 0.0f, 0.0f}));

// Unlike the faded action, the items change during the entry itself, and the joystick and the next
// checkpoint follow at 2 s instead of 4 s.
TEST_F(ObjectiveTest, QuickActionTimeline) {
  Load(CheckpointScene(
      R"("OnObject":true,"ActionAnim":"Stir","OnItems":["#itemon"],"OffItems":["#itemoff"])"));
  Enter<DirectionCheckpoint>("Step", "Player");
  Mark();
  EXPECT_EQ(Comp<ft::Animator>("Player/Model0").state, "Stir");
  EXPECT_FALSE(Active("Canvas/Joystick"));
  EXPECT_TRUE(Active("ItemOn")) << "items change at once";
  EXPECT_FALSE(Active("ItemOff"));
  RunTo(1.95);
  EXPECT_FALSE(Active("Canvas/Joystick"));
  EXPECT_FALSE(Active("Next"));
  RunTo(2.05);
  EXPECT_TRUE(Active("Canvas/Joystick"));
  EXPECT_TRUE(Active("Next"));
  EXPECT_FALSE(Active("Canvas/Fade")) << "a quick action never fades";
}

// OnObject alone makes a car arrival run the faded course, with no FadeOn or animation: image at 1
// s, items at 3 s, end at 4 s. The car is held still from the entry to the end.
TEST_F(ObjectiveTest, CarArrivalWithItemChangeTimeline) {
  Load(CheckpointScene(R"("OnObject":true,"OnItems":["#itemon"],"OffItems":["#itemoff"])"));
  Enter<DirectionCheckpoint>("Step", "Car");
  Mark();
  const ft::Rigidbody& car = Comp<ft::Rigidbody>("Car");
  EXPECT_EQ(car.Constraints(), ft::Rigidbody::kFreezeAll);
  EXPECT_TRUE(Active("Canvas/CarOut")) << "no ExitCar: the player stays in";
  RunTo(0.95);
  EXPECT_FALSE(Active("Canvas/Fade"));
  RunTo(1.05);
  EXPECT_TRUE(Active("Canvas/Fade"));
  RunTo(2.95);
  EXPECT_FALSE(Active("ItemOn"));
  RunTo(3.05);
  EXPECT_TRUE(Active("ItemOn"));
  EXPECT_FALSE(Active("ItemOff"));
  RunTo(3.95);
  EXPECT_EQ(car.Constraints(), ft::Rigidbody::kFreezeAll);
  EXPECT_FALSE(Active("Next"));
  RunTo(4.05);
  EXPECT_EQ(car.Constraints(), ft::Rigidbody::kNone);
  EXPECT_FALSE(Active("Canvas/Fade"));
  EXPECT_TRUE(Active("Next"));
  EXPECT_EQ(Find("Step"), nullptr);
}

TEST_F(ObjectiveTest, CarArrivalWithExitCarLeavesTheCarAtOnce) {
  Load(CheckpointScene(R"("OnObject":true,"ExitCar":true)"));
  // The player starts inactive, as if seated in the car, so its being active by 1.05 s shows that
  // it got out.
  Find("Player")->SetActive(false);
  Enter<DirectionCheckpoint>("Step", "Car");
  Mark();
  EXPECT_FALSE(Active("Canvas/CarOut")) << "the car exit has begun";
  RunTo(1.05);
  EXPECT_TRUE(Active("Player"));
}

// With only Success set, the car is frozen and the image shown at entry, the car exit starts at
// 0.5 s, the level succeeds at 4 s and the step is removed at 5 s.
TEST_F(ObjectiveTest, LevelEndByCarTimeline) {
  Load(CheckpointScene(R"("Success":true)"));
  Find("Player")->SetActive(false);
  Enter<DirectionCheckpoint>("Step", "Car");
  Mark();
  EXPECT_EQ(Comp<ft::Rigidbody>("Car").Constraints(), ft::Rigidbody::kFreezeAll);
  EXPECT_TRUE(Active("Canvas/Fade"));
  RunTo(0.45);
  EXPECT_TRUE(Active("Canvas/CarOut"));
  RunTo(0.55);
  EXPECT_FALSE(Active("Canvas/CarOut")) << "the car exit has begun";
  RunTo(3.95);
  EXPECT_FALSE(LevelSucceeded());
  RunTo(4.05);
  EXPECT_TRUE(LevelSucceeded());
  // The step outlives the success by one second, as it does for a visitor on foot.
  EXPECT_NE(Find("Step"), nullptr);
  RunTo(4.95);
  EXPECT_NE(Find("Step"), nullptr);
  RunTo(5.05);
  EXPECT_EQ(Find("Step"), nullptr);
  EXPECT_FALSE(Active("Next")) << "the level ends here";
}

TEST_F(ObjectiveTest, LevelEndByCarFadesOutAtThreeSeconds) {
  Load(CheckpointScene(R"("Success":true)"));
  Enter<DirectionCheckpoint>("Step", "Car");
  Mark();
  // The car exit's own fade is over at 2.5 s; show the image again to see the level's fade-out.
  RunTo(2.9);
  Find("Canvas/Fade")->SetActive(true);
  // Shows that nothing hid the image again before 3 s, so its absence at 3.05 s is the level's own
  // fade-out.
  RunTo(2.95);
  EXPECT_TRUE(Active("Canvas/Fade"));
  RunTo(3.05);
  EXPECT_FALSE(Active("Canvas/Fade"));
}

// FadeOn, ActionAnim and ActionButton steer only a visitor on foot. A car that arrives with just
// these set leaves the step waiting for the player.
TEST_F(ObjectiveTest, CarVisitorWithNoCarFlagsChangesNothing) {
  Load(CheckpointScene(R"("FadeOn":true,"ActionAnim":"Wave","ActionButton":"#action")"));
  Enter<DirectionCheckpoint>("Step", "Car");
  // Five seconds is longer than the 4 s a faded action needs to pass on, so a wrongly started one
  // would have shown.
  Run(5.0);
  EXPECT_NE(Find("Step"), nullptr);
  EXPECT_FALSE(Active("Next"));
  EXPECT_FALSE(Active("Action"));
  EXPECT_EQ(Comp<ft::Rigidbody>("Car").Constraints(), ft::Rigidbody::kNone);
  EXPECT_EQ(Comp<ft::Animator>("Player/Model0").PlayedStates().size(), 0u);
}

TEST_F(ObjectiveTest, JusttriggerWithoutButtonAdvancesAndActsInOneFrame) {
  Load(CheckpointScene(
      R"("Justtrigger":true,"OnObject":true,"OnItems":["#itemon"],"OffItems":["#itemoff"])"));
  Enter<DirectionCheckpoint>("Step", "Player");
  EXPECT_TRUE(Active("Next"));
  EXPECT_TRUE(Active("ItemOn")) << "the action ran in the same entry";
  EXPECT_FALSE(Active("ItemOff"));
  // The next checkpoint and the items are already right before this frame; the removal of the step
  // is checked only after it.
  engine.Frame(kFrame);
  EXPECT_EQ(Find("Step"), nullptr);
}

// With Justtrigger the step passes on and removes itself although it has also shown its button.
// The later press finds no checkpoint to act, so no sound or animation follows.
TEST_F(ObjectiveTest, JusttriggerWithButtonLeavesAButtonThatReachesNothing) {
  Load(CheckpointScene(R"("Justtrigger":true,"ActionButton":"#action","ActionAnim":"Wave",
                          "EatSound":"crunch")"));
  Enter<DirectionCheckpoint>("Step", "Player");
  EXPECT_TRUE(Active("Next"));
  EXPECT_TRUE(Active("Action"));
  engine.Frame(kFrame);
  EXPECT_EQ(Find("Step"), nullptr);
  EXPECT_TRUE(Comp<ft::Button>("Action").Press());
  EXPECT_TRUE(Active("Action")) << "no checkpoint is left to hide it";
  EXPECT_EQ(Comp<ft::AudioSource>("Player").CountOneShots("crunch", 1.0f), 0);
  EXPECT_EQ(Comp<ft::Animator>("Player/Model0").PlayedStates().size(), 0u);
}

TEST_F(ObjectiveTest, ReentryAddsASecondListener) {
  Load(CheckpointScene(R"("ActionButton":"#action","ActionAnim":"Eat","EatSound":"crunch")"));
  Enter<DirectionCheckpoint>("Step", "Player");
  // Leaving hides the button but keeps its listener, which is why the second entry brings the
  // count to 2.
  Exit<DirectionCheckpoint>("Step", "Player");
  EXPECT_FALSE(Active("Action")) << "leaving hides the button";
  Enter<DirectionCheckpoint>("Step", "Player");
  EXPECT_TRUE(Active("Action"));
  EXPECT_EQ(Comp<ft::Button>("Action").ListenerCount(), 2u);
  EXPECT_TRUE(Comp<ft::Button>("Action").Press());
  // One press calls both listeners, so the action starts twice: two sounds and two played states.
  EXPECT_EQ(Comp<ft::AudioSource>("Player").CountOneShots("crunch", 1.0f), 2);
  EXPECT_EQ(Comp<ft::Animator>("Player/Model0").PlayedStates().size(), 2u);
  // Just past the 2 s of a quick action, so the doubled start must still end with the next
  // checkpoint shown and the joystick back.
  Run(2.1);
  EXPECT_TRUE(Active("Next"));
  EXPECT_TRUE(Active("Canvas/Joystick"));
}

// Justtrigger removes the step within a frame, and its own delayed calls, the fade at 1 s and the
// item change at 3 s, go with it. Freeing the car does not depend on the step, so that still
// happens.
TEST_F(ObjectiveTest, CarOnJusttriggerAndOnObjectDropsTheCheckpointsOwnCalls) {
  Load(CheckpointScene(R"("Justtrigger":true,"OnObject":true,"OnItems":["#itemon"])"));
  Enter<DirectionCheckpoint>("Step", "Car");
  EXPECT_TRUE(Active("Next"));
  engine.Frame(kFrame);
  EXPECT_EQ(Find("Step"), nullptr);
  Mark();
  RunTo(1.5);
  EXPECT_FALSE(Active("Canvas/Fade")) << "the checkpoint's fade call was dropped";
  // Later than both the 3 s item change and the 4 s release of a normal car arrival, so one look
  // settles both.
  RunTo(4.1);
  EXPECT_FALSE(Active("ItemOn")) << "its item change was dropped";
  EXPECT_EQ(Comp<ft::Rigidbody>("Car").Constraints(), ft::Rigidbody::kNone)
      << "the controller still releases the car";
}

// The two list members are pieces of scene text that bring their own leading comma, so a row can
// leave a list out entirely as well as give an empty one.
struct ItemCase {
  const char* name;
  const char* onItems;
  const char* offItems;
  bool itemOn;
  bool itemOff;
};

class ItemLists : public ObjectiveTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ItemLists, SwitchOnThenOff) {
  const ItemCase& c = GetParam();
  Load(CheckpointScene(std::string(R"("OnObject":true)") + c.onItems + c.offItems));
  Enter<DirectionCheckpoint>("Step", "Player");
  EXPECT_EQ(Active("ItemOn"), c.itemOn);
  EXPECT_EQ(Active("ItemOff"), c.itemOff);
  // With no animation and no fade the step passes on during the entry, whatever the lists hold.
  EXPECT_TRUE(Active("Next"));
}

// ItemOn starts inactive and ItemOff active, so false and true together mean neither ended up
// changed. In OffWinsOverOn both lists name ItemOn: it is switched on, then off, and ends
// inactive, while ItemOff is never touched.
INSTANTIATE_TEST_SUITE_P(
    Lists, ItemLists,
    ::testing::Values(ItemCase{"NeverFilled", "", "", false, true},
                      ItemCase{"BothEmpty", R"(,"OnItems":[])", R"(,"OffItems":[])", false, true},
                      ItemCase{"OnlyOn", R"(,"OnItems":["#itemon"])", "", true, true},
                      ItemCase{"OnlyOff", "", R"(,"OffItems":["#itemoff"])", false, false},
                      ItemCase{"OffWinsOverOn", R"(,"OnItems":["#itemon"])",
                               R"(,"OffItems":["#itemon"])", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
