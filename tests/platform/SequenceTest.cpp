#include <gtest/gtest.h>

#include "Recorder.hpp"

namespace fttest {
namespace {

using ::testing::ElementsAre;

constexpr float kFrame = 0.0625f;

// Owns the sequences under test; each step records the frame it ran in.
class Sequencer : public ft::Component {
 public:
  ft::Sequence Timed() {
    Step("begin");
    co_await ft::Seconds(0.25f);
    Step("after 0.25");
    co_await ft::NextFrame();
    Step("next frame");
    co_await ft::Seconds(0.0f);
    Step("zero");
  }
  ft::Sequence Spawner() {
    Step("spawner");
    StartSequence(Timed());  // started from inside a resumed sequence
    co_await ft::NextFrame();
    Step("spawner done");
  }
  ft::Sequence FramesOnly() {
    for (int i = 0; i < 3; ++i) {
      co_await ft::NextFrame();
      Step("frame");
    }
  }
  ft::Sequence Waits(float first, float second) {
    co_await ft::Seconds(first);
    Step("first wait");
    co_await ft::Seconds(second);
    Step("second wait");
  }
  void Call() { Step("call"); }
  void Step(const std::string& what) {
    Record("seq", what + "@" + std::to_string(GetEngine().FrameCount()));
  }
  static void Bind(ft::Binder<Sequencer>& b) { b.Operation("Call", &Sequencer::Call); }
};
FT_REGISTER_COMPONENT(Sequencer);

class SequenceTest : public EngineTest {
 protected:
  void SetUp() override {
    Load(R"({"objects":[{"name":"S","components":[{"type":"Sequencer"}]}]})");
    engine.Frame(kFrame);  // frame 1
    Events().clear();
    seq = Find("S").Get<Sequencer>();
  }
  Sequencer* seq = nullptr;
};

TEST_F(SequenceTest, WaitsSecondsOfGameTimeAndSingleFrames) {
  seq->StartSequence(seq->Timed());  // runs to its first wait inside the call
  EXPECT_THAT(Events(), ElementsAre("seq:begin@1"));
  Frames(6, kFrame);  // frames 2..7: 0.25 s is due in frame 5
  EXPECT_THAT(Events(),
              ElementsAre("seq:begin@1", "seq:after 0.25@5", "seq:next frame@6", "seq:zero@7"));
}

TEST_F(SequenceTest, SequencesAndDelayedCallsShareOneOrderOfDueTime) {
  // Due at 0.5 s, 0.375 s and 0.5 s from now, all in the same frame's phase: earlier due first,
  // equal due in the order asked (the sequence's wait was asked before the call).
  seq->StartSequence(seq->Waits(0.5f, 0.0625f));
  seq->Invoke("Call", 0.375f);
  seq->Invoke("Call", 0.5f);
  Frames(2, 0.25f);  // frames 2 and 3: all three are due in frame 3
  EXPECT_THAT(Events(), ElementsAre("seq:call@3", "seq:first wait@3", "seq:call@3"));
  // The sequence's next wait is asked from inside the phase: due in the next frame at the soonest.
  Frames(1, kFrame);
  EXPECT_THAT(Events(),
              ElementsAre("seq:call@3", "seq:first wait@3", "seq:call@3", "seq:second wait@4"));
  EXPECT_EQ(engine.GetScheduler().Pending(), 0u);
}

TEST_F(SequenceTest, SecondsStandStillAtTimeScaleZero) {
  seq->StartSequence(seq->Timed());
  engine.SetTimeScale(0.0f);
  Frames(10, kFrame);
  EXPECT_THAT(Events(), ElementsAre("seq:begin@1"));
}

TEST_F(SequenceTest, SequenceStartedDuringTheSequencePhaseRunsToItsFirstWaitAtOnce) {
  seq->StartSequence(seq->Spawner());
  Frames(6, kFrame);
  EXPECT_THAT(Events(), ElementsAre("seq:spawner@1", "seq:begin@1", "seq:spawner done@2",
                                    "seq:after 0.25@5", "seq:next frame@6", "seq:zero@7"));
}

TEST_F(SequenceTest, FrameWaitsGoOnAtTimeScaleZero) {
  engine.SetTimeScale(0.0f);
  seq->StartSequence(seq->FramesOnly());
  Frames(5, kFrame);
  EXPECT_THAT(Events(), ElementsAre("seq:frame@2", "seq:frame@3", "seq:frame@4"));
}

struct StopCase {
  const char* what;
  void (*act)(ft::GameObject&);
};

class SequenceStopTest : public SequenceTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(SequenceStopTest, StopsWithItsObject) {
  seq->StartSequence(seq->Timed());
  engine.Frame(kFrame);
  GetParam().act(Find("S"));
  Frames(10, kFrame);
  EXPECT_THAT(Events(), ElementsAre("seq:begin@1")) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Owners, SequenceStopTest,
    ::testing::Values(StopCase{"deactivated", [](ft::GameObject& o) { o.SetActive(false); }},
                      StopCase{"deactivated and back",
                               [](ft::GameObject& o) {
                                 o.SetActive(false);
                                 o.SetActive(true);
                               }},
                      StopCase{"removed", [](ft::GameObject& o) { o.GetEngine().Destroy(o); }}));

TEST_F(SequenceTest, DisablingTheBehaviourDoesNotStopIt) {
  seq->StartSequence(seq->Timed());
  seq->SetEnabled(false);
  Frames(6, kFrame);
  EXPECT_EQ(Events().size(), 4u);
}

}  // namespace
}  // namespace fttest
