/*
 * Checks when delayed calls and delayed removals run, in which order, and when they are dropped.
 * Requests are made between frames or from inside a delayed call, `Frames` then moves game time
 * on, and the Recorders' events show what ran. A call becomes due at the game time of its request
 * plus its delay.
 */
#include <gtest/gtest.h>

#include "Recorder.hpp"

namespace fttest {
namespace {

using ::testing::ElementsAre;

// 1/16 s frames keep game time exact in binary.
constexpr float kFrame = 0.0625f;

// Asks for itself again with no delay from inside the delayed-call phase.
class Repeater : public ft::Component {
 public:
  std::vector<std::uint64_t> frames;
  void Again() {
    frames.push_back(GetEngine().FrameCount());
    // Asks again after the first and second run and stops at the third; otherwise a call would
    // stay pending for good.
    if (frames.size() < 3) Invoke("Again", 0.0f);
  }
  // Invoke takes the operation's name as text, so the name bound here must match the one `Again`
  // passes.
  static void Bind(ft::Binder<Repeater>& b) { b.Operation("Again", &Repeater::Again); }
};
FT_REGISTER_COMPONENT(Repeater);

class SchedulerTest : public EngineTest {
 protected:
  // The first frame gets the wake-up events over with, and clearing them leaves each test only the
  // events it causes.
  void SetUp() override {
    Load(R"({"objects":[
      {"name":"A","components":[{"type":"Recorder","label":"a"}]},
      {"name":"B","components":[{"type":"Recorder","label":"b"}]}]})");
    engine.Frame(kFrame);
    Events().clear();
  }
};

TEST_F(SchedulerTest, CallsRunAfterTheirDelayOfGameTimeAndStandStillAtScaleZero) {
  Recorder& a = RecorderAt("A");
  a.Invoke("Mark", 0.5f);
  // Seven frames reach 0.4375 s, just short of 0.5 s. Twenty frames at scale zero add nothing, and
  // the eighth counted frame lands exactly on 0.5 s.
  Frames(7, kFrame);
  EXPECT_EQ(a.marks, 0);
  engine.SetTimeScale(0.0f);
  Frames(20, kFrame);
  EXPECT_EQ(a.marks, 0);
  engine.SetTimeScale(1.0f);
  engine.Frame(kFrame);
  EXPECT_EQ(a.marks, 1);
  Frames(10, kFrame);
  EXPECT_EQ(a.marks, 1);  // once
}

TEST_F(SchedulerTest, DelayOfZeroRunsNextFrameEvenWhenRequestedDuringTheCallPhase) {
  Recorder& a = RecorderAt("A");
  a.Invoke("Mark", 0.0f);
  EXPECT_EQ(a.marks, 0);
  engine.Frame(kFrame);
  EXPECT_EQ(a.marks, 1);
  // Requested from inside the frame: a 0 s call waits one frame.
  a.Invoke("Add", 0.0f);
  engine.Frame(kFrame);
  EXPECT_THAT(Events(), ElementsAre("a:Mark", "a:Add0"));
}

TEST_F(SchedulerTest, CallOfZeroRequestedByADelayedCallRunsOnTheNextFrame) {
  Repeater& r = Find("A").Add<Repeater>();
  r.Invoke("Again", 0.0f);
  // The first run falls in the next frame, and each run asks for the frame after it. Five frames
  // leave room to show that no fourth run follows.
  const std::uint64_t first = engine.FrameCount() + 1;
  Frames(5, kFrame);
  EXPECT_THAT(r.frames, ElementsAre(first, first + 1, first + 2));
}

TEST_F(SchedulerTest, DueCallsRunInDueOrderWithTiesInRequestOrder) {
  Recorder& a = RecorderAt("A");
  Recorder& b = RecorderAt("B");
  b.Invoke("Mark", 0.25f);
  a.Invoke("Mark", 0.125f);
  a.Invoke("Add", 0.25f);
  b.Invoke("Add", 0.25f);
  a.Invoke("Mark", 0.0625f);
  // One long frame makes every call due at once.
  engine.Frame(0.1f);
  // Steps of 0.1 s pass 0.0625 s in the first frame, 0.125 s in the second and 0.25 s in the
  // third, where the three tied calls run as they were requested.
  engine.Frame(0.1f);
  engine.Frame(0.1f);
  EXPECT_THAT(Events(), ElementsAre("a:Mark", "a:Mark", "b:Mark", "a:Add0", "b:Add0"));
}

TEST_F(SchedulerTest, ManyScrambledCallsAskedInBurstsRunInDueOrder) {
  Recorder& a = RecorderAt("A");
  struct Asked {
    double due;
    int index;
  };
  std::vector<Asked> asked;
  int index = 0;
  auto burst = [&](int n) {
    for (int i = 0; i < n; ++i, ++index) {
      // Scatters delays over 0 to 12 frames: indices 0 to 3 get 0, 7, 1 and 8. Index 13 gets 0
      // again, so ties occur too.
      const float delay = static_cast<float>((index * 7) % 13) * kFrame;
      asked.push_back(Asked{engine.Time() + delay, index});
      engine.Invoke(a, "Add", delay, index);
    }
  };
  burst(40);
  Frames(3, kFrame);
  burst(40);  // merged into calls already waiting
  // Twenty frames outlast the longest delay of twelve, so nothing may be left pending.
  Frames(20, kFrame);
  // The sort must be stable: calls due at the same time have to keep the order in which they were
  // requested.
  std::stable_sort(asked.begin(), asked.end(),
                   [](const Asked& x, const Asked& y) { return x.due < y.due; });
  std::vector<std::string> expected;
  for (const Asked& c : asked) expected.push_back("a:Add" + std::to_string(c.index));
  EXPECT_EQ(Events(), expected);
  EXPECT_EQ(engine.GetScheduler().Pending(), 0u);
}

TEST_F(SchedulerTest, SeveralCallsMayBePendingOnOneComponentWithArguments) {
  Recorder& a = RecorderAt("A");
  engine.Invoke(a, "Add", 0.125f, 5);
  engine.Invoke(a, "Add", 0.125f, 7);
  a.Invoke("Mark", 0.0625f);
  Frames(2, kFrame);
  EXPECT_THAT(Events(), ElementsAre("a:Mark", "a:Add5", "a:Add7"));
  // 5 + 7: each pending call keeps its own argument.
  EXPECT_EQ(a.count, 12);
}

struct KeepCase {
  const char* what;
  // A plain function pointer, so the lambdas in the cases cannot capture and work only on what
  // they are passed.
  void (*act)(ft::GameObject&, Recorder&);
  bool runs;
};

class SchedulerKeepTest : public SchedulerTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(SchedulerKeepTest, CallSurvivesDeactivationButNotRemoval) {
  Recorder& a = RecorderAt("A");
  a.Invoke("Mark", 0.25f);
  // The call is due four frames after its request; one has passed, so it is still pending when the
  // case acts.
  engine.Frame(kFrame);
  GetParam().act(Find("A"), a);
  Frames(8, kFrame);
  EXPECT_EQ(LabelsOf("Mark").size(), GetParam().runs ? 1u : 0u) << GetParam().what;
}

// The later removal falls due one frame after it is requested, still ahead of the call.
INSTANTIATE_TEST_SUITE_P(
    Targets, SchedulerKeepTest,
    ::testing::Values(
        KeepCase{"deactivated", [](ft::GameObject& o, Recorder&) { o.SetActive(false); }, true},
        KeepCase{"disabled", [](ft::GameObject&, Recorder& r) { r.SetEnabled(false); }, true},
        KeepCase{"removed", [](ft::GameObject& o, Recorder&) { o.GetEngine().Destroy(o); }, false},
        KeepCase{"removed later",
                 [](ft::GameObject& o, Recorder&) { o.GetEngine().Destroy(o, 0.0625f); }, false}));

TEST_F(SchedulerTest, DelayedRemovalWaitsInGameTime) {
  ft::ObjectRef a(&Find("A"));
  engine.Destroy(*a, 0.5f);
  Frames(7, kFrame);
  EXPECT_TRUE(a);
  engine.SetTimeScale(0.0f);
  Frames(10, kFrame);
  EXPECT_TRUE(a);
  engine.SetTimeScale(1.0f);
  engine.Frame(kFrame);
  EXPECT_FALSE(a);
  // Only A's events appear, so B is untouched.
  EXPECT_THAT(Events(), ElementsAre("a:OnDisable", "a:OnDestroy"));
}

TEST_F(SchedulerTest, CallsForAReplacedSceneAreDropped) {
  RecorderAt("A").Invoke("Mark", 0.125f);
  Load(R"({"objects":[{"name":"C","components":[{"type":"Recorder","label":"c"}]}]})");
  // Four frames go well past the two after which the old call would have been due.
  Frames(4, kFrame);
  EXPECT_TRUE(LabelsOf("Mark").empty());
}

}  // namespace
}  // namespace fttest
