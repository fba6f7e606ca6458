/*
 * Fixes the order of phases inside one engine frame and the number of fixed steps a frame takes.
 * Director issues requests from its own hooks while recorders and a recording system log to
 * Events(), and the tests compare the whole list. Starts come first, then fixed steps with
 * physics, starts for whatever woke in them, updates, delayed calls, sequences, late updates,
 * removals and finally a requested scene load.
 */
#include <gtest/gtest.h>

#include "Recorder.hpp"

namespace fttest {
namespace {

using ::testing::ElementsAre;

// Drives one frame's worth of requests from its hooks and records where they land.
class Director : public ft::Component {
 public:
  ft::ObjectRef victim;
  ft::ObjectRef sleeper;
  std::string nextScene;
  // Holds the result of the latest update only, as each update overwrites it.
  bool sawJump = false;

  void FixedUpdate() override {
    Record("director", "FixedUpdate");
    // The check on ActiveSelf keeps later fixed steps from activating the sleeper again, and an
    // empty reference is skipped.
    if (sleeper && !sleeper->ActiveSelf()) sleeper->SetActive(true);
  }
  void Update() override {
    Record("director", "Update");
    ft::Engine& e = GetEngine();
    sawJump = e.GetInput().GetButtonDown("Jump");
    // Requests go out on the frame the player jumps.
    if (!sawJump) return;
    if (victim) e.Destroy(*victim);
    // Exchanging the name for an empty string means the load is requested once, even if another
    // jump follows.
    if (!nextScene.empty()) e.LoadScene(std::exchange(nextScene, {}));
  }
  void LateUpdate() override { Record("director", "LateUpdate"); }
  void Mark() { Record("director", "Delayed"); }

  // Recording after the wait puts the entry in the phase that resumes sequences, not inside the
  // StartSequence call.
  ft::Sequence Tick() {
    co_await ft::NextFrame();
    Record("director", "Sequence");
  }

  // The bound names let scene text fill the fields and let Invoke find "Mark" by its string.
  static void Bind(ft::Binder<Director>& b) {
    b.Field("victim", &Director::victim)
        .Field("sleeper", &Director::sleeper)
        .Field("nextScene", &Director::nextScene)
        .Operation("Mark", &Director::Mark);
  }
};
FT_REGISTER_COMPONENT(Director);

class FrameOrderTest : public EngineTest {};

TEST_F(FrameOrderTest, PhasesRunInTheirOrder) {
  WriteScene("Next.json",
             R"({"objects":[{"name":"N","components":[{"type":"Recorder","label":"next"}]}]})");
  Load(R"({"objects":[
    {"name":"D","components":[{"type":"Director","victim":"V","nextScene":"Next"}]},
    {"name":"V","components":[{"type":"Recorder","label":"victim","recordFrames":true}]}]})");
  engine.AddSystem(std::make_unique<RecordingSystem>());
  // This first frame uses up the start hooks, so the frame under test holds none.
  engine.Frame(0.02f);
  auto* director = engine.GetWorld().FindPath("D")->Get<Director>();
  // Even with a delay of zero the call waits for its own phase, after the updates of the next
  // frame.
  director->Invoke("Mark", 0.0f);
  director->StartSequence(director->Tick());
  engine.GetInput().SetButton("Jump", true);
  Events().clear();

  engine.Frame(0.02f);
  EXPECT_TRUE(engine.GetWorld().FindPath("N"));
  EXPECT_FALSE(engine.GetWorld().FindPath("D"));
  EXPECT_THAT(Events(),
              ElementsAre("director:FixedUpdate", "victim:FixedUpdate",  // fixed step
                          "physics:Step",
                          "director:Update",      // updates; the victim is skipped once marked
                          "director:Delayed",     // delayed calls
                          "director:Sequence",    // sequences
                          "director:LateUpdate",  // late updates
                          "victim:OnDisable", "victim:OnDestroy",  // removals
                          // the requested scene replaces the current one
                          "next:Awake", "next:OnEnable"));
}

TEST_F(FrameOrderTest, FirstFrameStartsBeforeFixedStepsAndStartsWhatWokeDuringThem) {
  Load(R"({"objects":[
    {"name":"D","components":[{"type":"Director","sleeper":"S"}]},
    {"name":"R","components":[{"type":"Recorder","label":"r","recordFrames":true}]},
    {"name":"S","active":false,"components":[{"type":"Recorder","label":"s","recordFrames":true}]}]})");
  engine.AddSystem(std::make_unique<RecordingSystem>());
  Events().clear();
  // D runs its fixed update before R and wakes S inside it. S gets no fixed update in that step,
  // but it is started before the updates, so it joins them in the same frame.
  engine.Frame(0.02f);
  EXPECT_THAT(Events(),
              ElementsAre("r:Start", "director:FixedUpdate", "s:Awake", "s:OnEnable",
                          "r:FixedUpdate", "physics:Step", "s:Start", "director:Update", "r:Update",
                          "s:Update", "director:LateUpdate", "r:LateUpdate", "s:LateUpdate"));
}

TEST_F(FrameOrderTest, InputIsSnapshotBeforeUpdatesAndReadAtTimeScaleZero) {
  Load(R"({"objects":[{"name":"D","components":[{"type":"Director"}]}]})");
  engine.Frame(1.0f / 60);
  // At scale 0 no fixed steps run, yet updates still do, so a press must reach them.
  engine.SetTimeScale(0.0f);
  engine.GetInput().SetButton("Jump", true);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(Find("D").Get<Director>()->sawJump);
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(Find("D").Get<Director>()->sawJump);  // held, no longer went down
}

// One run of several equal frames: expectedSteps is the total over all of them, while
// expectedDelta is the game time of the last frame.
struct StepCase {
  float realSeconds;
  float timeScale;
  int frames;
  int expectedSteps;
  float expectedDelta;
};

class FixedStepTest : public EngineTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepTest, FixedStepsFollowGameTime) {
  const StepCase c = GetParam();
  engine.AddSystem(std::make_unique<RecordingSystem>());
  engine.SetTimeScale(c.timeScale);
  Frames(c.frames, c.realSeconds);
  EXPECT_EQ(static_cast<int>(LabelsOf("Step").size()), c.expectedSteps);
  EXPECT_FLOAT_EQ(engine.DeltaTime(), c.expectedDelta);
}

// A step is 0.02 s of game time. A frame of 0.05 gives 2 steps and leaves 0.01, so the next has
// 0.06 and gives 3, 5 in total. With the cap, 1/3 s gives 16 steps and leaves about 0.0133; the
// next frame then has about 0.3467 and gives 17, 33 in total. At scale 2, a frame of 0.01 is
// exactly one step.
INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepTest,
    ::testing::Values(StepCase{0.02f, 1.0f, 1, 1, 0.02f},  // one step a frame
                      StepCase{0.05f, 1.0f, 1, 2, 0.05f},  // remainder carried
                      StepCase{0.05f, 1.0f, 2, 5, 0.05f},  // ... into the next frame
                      StepCase{1.0f / 60, 1.0f, 6, 5, 1.0f / 60},
                      StepCase{1.0f, 1.0f, 1, 16, 1.0f / 3},  // frame time capped at 1/3 s
                      StepCase{1.0f, 1.0f, 2, 33, 1.0f / 3},  // 17 with the carried remainder
                      StepCase{0.02f, 0.0f, 10, 0, 0.0f},     // none while the scale is 0
                      StepCase{0.01f, 2.0f, 3, 3, 0.02f},     // scaled frame time
                      StepCase{0.04f, 0.5f, 4, 4, 0.02f}));

}  // namespace
}  // namespace fttest
