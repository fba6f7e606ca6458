/*
 * Plays scenario text against a real engine with a small menu scene and checks the outcome, the
 * frames run and the wording of failures. The fixture parses the text, hands it to the player, and
 * gets back nothing on success or a message that names the failing line. Engine, frame loop, log
 * and player live for a whole test, so frames, log matches and a quit carry over from one Play to
 * the next. The table at the end pairs a passing and a failing scenario for each condition or step
 * it covers.
 */
#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/LogCapture.hpp"
#include "platform/SettingsStore.hpp"
#include "runner/FrameLoop.hpp"
#include "runner/RunnerProbe.hpp"
#include "runner/ScenarioParser.hpp"
#include "runner/ScenarioPlayer.hpp"

namespace ft::runner {

namespace {

// The target #probe refers to the id given to the probe in MenuScene, so the button works only in
// a scene that has that id. The operation is a name from the probe's Bind table.
std::string ButtonTo(const char* name, const char* operation, bool active = true) {
  return std::string(R"({"name":")") + name + R"(","active":)" + (active ? "true" : "false") +
         R"(,"components":[{"type":"Button","onClick":[{"target":"#probe","component":"RunnerProbe","operation":")" +
         operation + R"("}]}]})";
}

// A menu with buttons onto the probe, a locked group, a label, an inactive panel, and a crate
// placed in the world.
std::string MenuScene() {
  // Tests depend on these contents. Six buttons are made, and the count row finds 5 active: Hidden
  // is left out, while Inside counts although its group is locked. The crate at (1, 2, 3) lies
  // 3.74166, the root of 1 + 4 + 9, from the origin, which is the distance the near row expects.
  return R"({"objects":[
    {"name":"Probe","id":"probe","components":[{"type":"RunnerProbe"},{"type":"AudioSource"}]},
    {"name":"Crate","position":[1,2,3]},
    {"name":"Canvas","components":[{"type":"Canvas"}],"children":[)" +
         ButtonTo("Hello", "Hello") + "," + ButtonTo("Twice", "Twice") + "," +
         ButtonTo("Next", "Next") + "," + ButtonTo("Leave", "Leave") + "," +
         ButtonTo("Hidden", "Hello", false) + R"(,
      {"name":"Locked","components":[{"type":"CanvasGroup","interactable":false}],"children":[)" +
         ButtonTo("Inside", "Hello") + R"(]},
      {"name":"Label","components":[{"type":"Text","text":"Ready?"},{"type":"SpokenText"}]},
      {"name":"Panel","active":false}]}]})";
}

// One engine with the menu scene, a scenes folder holding "Second", and the log recorded.
class ScenarioPlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The file goes into the folder the engine was given for its scenes, where the probe's Next
    // finds it by name.
    std::ofstream(dir_.Path() / "Second.json") << R"({"objects":[{"name":"Ground"}]})";
    // Loading runs no frame through loop_, so each test starts with FramesRun at 0 and can set
    // fields before the probe starts.
    ASSERT_TRUE(engine_.LoadSceneFromText(MenuScene(), "Menu"));
  }

  // Plays scenario text; empty when it passed, else the failure message.
  std::optional<std::string> Play(const std::string& text) {
    // The file name must match the one FailureAt looks for in the message.
    const auto parsed = ScenarioParser::Parse(text, "case.scenario");
    EXPECT_TRUE(parsed.scenario) << parsed.error;
    // A parse error is returned as a failure too, so it cannot be taken for a scenario that
    // passed.
    if (!parsed.scenario) return "parse error";
    return player_.Play(*parsed.scenario);
  }

  // Plays text that must fail at line; returns the reason.
  std::string FailureAt(const std::string& text, int line) {
    // Uses checks that do not end the test, since the fatal ones cannot be used in a function that
    // returns a value. A scenario that passes by mistake gives an empty reason, and the caller's
    // own check then fails as well.
    const std::optional<std::string> failure = Play(text);
    if (!failure) {
      ADD_FAILURE() << "passed:\n" << text;
      return {};
    }
    const std::string where = "case.scenario:" + std::to_string(line) + ": failed: ";
    EXPECT_EQ(failure->rfind(where, 0), 0u) << *failure;
    return *failure;
  }

  // The order of these members matters: each one is built from those above it and destroyed before
  // them, so the player goes first and the folder last.
  TempDir dir_;
  LogCapture log_{true};
  Engine engine_{EngineConfig{dir_.Path(), nullptr}};
  FrameLoop loop_{engine_, 1.0f / 60.0f};
  ScenarioPlayer player_{engine_, loop_, log_};
};

// The first expectation shows that the line is not in the log before the press. Expectations run
// no frames, which leaves just the one for the press.
TEST_F(ScenarioPlayerTest, PressesButtonsAndSeesTheirLogLines) {
  EXPECT_EQ(Play("expect not log hello\npress Canvas/Hello\nexpect log hello\n"), std::nullopt);
  EXPECT_EQ(loop_.FramesRun(), 1) << "a press runs the one frame that delivers it";
}

TEST_F(ScenarioPlayerTest, PressesThatCannotReachAButtonFail) {
  const struct {
    const char* path;
    const char* says;
  } cases[] = {
      {"Canvas/Nothing", "no object \"Canvas/Nothing\" in scene Menu"},
      {"Canvas/Label", "\"Canvas/Label\" has no Button"},
      {"Canvas/Hidden", "cannot be pressed"},
      {"Canvas/Locked/Inside", "cannot be pressed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string why = FailureAt(std::string("frames 1\npress ") + c.path + "\n", 2);
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
  // Hidden and Inside are both wired to Hello, so a refused press that still reached its button
  // would show up here.
  EXPECT_EQ(std::count(log_.lines.begin(), log_.lines.end(), "hello"), 0);
}

// The player keeps its place in the log from one Play to the next: a match moves it past the
// matched line, and lines skipped on the way cannot be matched later.
TEST_F(ScenarioPlayerTest, ALogLineIsMatchedOnceAndInOrder) {
  EXPECT_EQ(Play("press Canvas/Twice\nexpect log first\nexpect log second\n"), std::nullopt);
  // Both lines were matched: looking again starts past them.
  std::string why = FailureAt("expect log first\n", 1);
  EXPECT_NE(why.find("no log line \"first\""), std::string::npos) << why;
  // Out of order: "second" is found, and "first" lies before it.
  why = FailureAt("press Canvas/Twice\nexpect log second\nexpect log first\n", 3);
  EXPECT_NE(why.find("no log line \"first\""), std::string::npos) << why;
  // A missing line is reported with the lines written since the last match.
  why = FailureAt("press Canvas/Hello\nexpect log goodbye\n", 2);
  EXPECT_NE(why.find("the last lines:\n    hello"), std::string::npos) << why;
}

TEST_F(ScenarioPlayerTest, UntilRunsFramesUntilTheConditionHolds) {
  // The limit of 2 s would allow 120 frames, so the bounds below show that until stops soon after
  // the condition holds.
  EXPECT_EQ(Play("until log ready 2\n"), std::nullopt);
  // The probe's delayed call is due after 1 s of game time: 60 frames of 1/60 s.
  EXPECT_GE(loop_.FramesRun(), 60);
  EXPECT_LE(loop_.FramesRun(), 62);
}

TEST_F(ScenarioPlayerTest, UntilFailsAtItsTimeoutWithTheLine) {
  const std::string why = FailureAt("# waits too little\nuntil log ready 0.5\n", 2);
  EXPECT_NE(why.find("until log ready 0.5: not within 0.5 s;"), std::string::npos) << why;
  // The wait asks without words each frame; its failure still says what was not there.
  EXPECT_NE(why.find("not within 0.5 s; no log line \"ready\""), std::string::npos) << why;
  // 0.5 s is 30 frames of 1/60 s, and no frame runs past the timeout.
  EXPECT_EQ(loop_.FramesRun(), 30);
}

TEST_F(ScenarioPlayerTest, WaitAndFramesAdvanceByTheFrameTime) {
  EXPECT_EQ(Play("wait 1\nframes 3\nwait 0\n"), std::nullopt);
  // 60 frames for the second, 3 for the frames step and none for the wait of 0.
  EXPECT_EQ(loop_.FramesRun(), 63);
}

TEST_F(ScenarioPlayerTest, InputReachesTheGameAsHeldTappedAndReleased) {
  // The two frames between the taps let the button come up again, so the second tap counts as a
  // new press. hold and release run no frame themselves, or SprintFrames would not be exactly 3.
  // The axis needs a frame after each change, because the probe stores it in Update: 0.5 is stored
  // as 50.
  EXPECT_EQ(Play(R"(tap Jump
frames 2
tap Jump
expect store Jumps 2
hold Sprint
frames 3
release Sprint
frames 2
expect store SprintFrames 3
hold Horizontal 0.5
frames 1
expect store Horizontal 50
release Horizontal
frames 1
expect store Horizontal 0
)"),
            std::nullopt);
}

TEST_F(ScenarioPlayerTest, ExpectationsOfStateNameWhatWasFound) {
  EXPECT_EQ(Play(R"(expect active Canvas/Label true
expect active Canvas/Panel false
expect not active Canvas/Panel true
expect scene Menu
expect store Unset 0
expect not quit
)"),
            std::nullopt);
  // A missing object fails with or without not: negation turns around the state that was found,
  // not the failure to find it.
  const struct {
    const char* step;
    const char* says;
  } cases[] = {
      {"expect active Canvas/Panel true", "\"Canvas/Panel\" is inactive"},
      {"expect active Canvas/Gone false", "no object \"Canvas/Gone\""},
      {"expect not active Canvas/Gone true", "no object \"Canvas/Gone\""},
      {"expect scene MainScene", "the scene is \"Menu\""},
      {"expect store Jumps 1", "store \"Jumps\" is 0"},
      {"expect quit", "the game has not asked to quit"},
      {"press Canvas/Hello\nexpect not log hello", "the log has \"hello\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    const std::string text = std::string(c.step) + "\n";
    // The step that fails is the last line, so its number equals the number of newlines in the
    // text.
    const int line = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const std::string why = FailureAt(text, line);
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
}

TEST_F(ScenarioPlayerTest, FollowsASceneLoad) {
  // The one frame the press runs is enough for the new scene to be current and its objects to be
  // found.
  EXPECT_EQ(Play("press Canvas/Next\nexpect scene Second\nexpect active Ground true\n"),
            std::nullopt);
}

TEST_F(ScenarioPlayerTest, AQuitEndsTheFramesButExpectationsStillJudge) {
  // The steps after the quit are passed over, not failed: wait runs none of its 300 frames and the
  // tap leaves Jumps at 0, while the expectations are still checked.
  EXPECT_EQ(Play("press Canvas/Leave\nwait 5\ntap Jump\nexpect quit\nexpect store Jumps 0\n"),
            std::nullopt);
  EXPECT_EQ(loop_.FramesRun(), 1) << "only the frame that delivered the press";
  // The quit outlasts the Play that caused it, so this until gives up with that reason and does
  // not report its timeout.
  const std::string why = FailureAt("until log ready 10\n", 1);
  EXPECT_NE(why.find("the game quit first"), std::string::npos) << why;
}

}  // namespace
}  // namespace ft::runner

namespace ft::runner {
namespace {

// A condition or step, a scenario that passes with it, and one that fails at its last line
// with a reason that says what was found.
struct Row {
  // The name becomes part of the test name, so it may hold only letters, digits and underscores.
  const char* name;
  const char* passes;
  const char* fails;
  const char* says;
};

// Adds the parameter to the existing fixture, so the rows use its scene, Play and FailureAt. Each
// row runs twice, on a new engine each time, so the passing scenario leaves nothing behind for the
// failing one.
class ScenarioLines : public ScenarioPlayerTest, public testing::WithParamInterface<Row> {};

TEST_P(ScenarioLines, Pass) {
  EXPECT_EQ(Play(GetParam().passes), std::nullopt);
}

TEST_P(ScenarioLines, FailNamingWhatWasFound) {
  const Row& row = GetParam();
  const std::string text = row.fails;
  // Only the last line of the failing text may fail, and the text must end in a newline, since the
  // newlines give the expected line number.
  const std::string why =
      FailureAt(text, static_cast<int>(std::count(text.begin(), text.end(), '\n')));
  EXPECT_NE(why.find(row.says), std::string::npos) << why;
}

// Sounds, ad requests and spoken lines are used up by a match, as log lines are: right after one
// is met, the same expectation with not holds until it happens again. The time row shows that time
// is compared closely, not as a minimum, since at 1 s the game time is not 0.99. In the set row a
// delay of 0.25 s beats the limit of 0.3 s, which the default of 1 s would miss; its failing
// value, true, gets through the parser and is refused only when the field is set.
INSTANTIATE_TEST_SUITE_P(
    NewLines, ScenarioLines,
    testing::Values(
        Row{"text", "expect text Canvas/Label Ready?\nexpect not text Canvas/Label Go\n",
            "expect text Canvas/Label \"Go on\"\n", "\"Canvas/Label\" reads \"Ready?\""},
        Row{"sound",
            "call Probe RunnerProbe.Chime\nexpect sound chime\nexpect not sound chime\n"
            "call Probe RunnerProbe.Chime\nexpect sound chime 0.5 on Probe\n",
            "call Probe RunnerProbe.Chime\nexpect sound chime 1\n",
            "no sound \"chime\" at volume 1 since the last one met; played since:\n"
            "    chime at 0.5 on Probe"},
        Row{"sound_on", "call Probe RunnerProbe.Chime\nexpect not sound chime on Crate\n",
            "call Probe RunnerProbe.Chime\nexpect sound chime on Crate\n",
            "no sound \"chime\" on \"Crate\""},
        Row{"ad",
            "expect not ad video.Initialize(probe)\ncall Probe RunnerProbe.Advertise\n"
            "expect ad video.Initialize(probe)\nexpect not ad video.Initialize(probe)\n",
            "call Probe RunnerProbe.Advertise\nexpect ad video.Show()\n",
            "no ad request \"video.Show()\" since the last ad request met; the last requests:\n"
            "    video.Initialize(probe)"},
        Row{"url", "call Probe RunnerProbe.Visit\nexpect url https://example.org/probe\n",
            "call Probe RunnerProbe.Visit\nexpect url https://example.org/other\n",
            "the last URLs:\n    https://example.org/probe"},
        Row{"spoken",
            "frames 1\nexpect spoken Ready?\nexpect not spoken Ready?\n"
            "call Canvas/Label SpokenText.Speak\nexpect spoken Ready?\n",
            "frames 1\nexpect spoken \"Go on\"\n", "the last lines:\n    Ready?"},
        Row{"removed",
            "expect not removed Crate\ncall Probe RunnerProbe.RemoveCrate\nexpect removed Crate\n"
            "frames 1\nexpect removed Crate\n",
            "expect removed Crate\n", "\"Crate\" is still there"},
        Row{"count", "expect count RunnerProbe 1\nexpect not count RunnerProbe 2\n",
            "expect count Button 2\n", "5 active Button"},
        Row{"near", "expect near Crate 1 2 3.05 0.1\nexpect not near Crate 0 0 0 1\n",
            "expect near Crate 0 0 0 1\n", "\"Crate\" is at (1, 2, 3), 3.74166 from the point"},
        Row{"field",
            "expect field Probe RunnerProbe.ReadyAfter 1\nexpect field Canvas/Label Text.text "
            "Ready?\nexpect field Canvas/Hello Button.onClick "
            "[{\"target\":\"Probe\",\"component\":\"RunnerProbe\",\"operation\":\"Hello\"}]\n",
            "expect field Probe RunnerProbe.ReadyAfter 2\n",
            "\"Probe\" has RunnerProbe.ReadyAfter 1.0"},
        Row{"time", "wait 1\nexpect time 1\nexpect not time 0.99\n", "wait 0.5\nexpect time 1\n",
            "the game time is 0.5"},
        Row{"refused", "expect refused Canvas/Hidden\nexpect refused Canvas/Locked/Inside\n",
            "expect refused Canvas/Hello\n", "\"Canvas/Hello\" can be pressed"},
        Row{"call", "call Probe RunnerProbe.Say 7\nexpect log \"said 7\"\n",
            "call Canvas/Label RunnerProbe.Hello\n", "\"Canvas/Label\" has no RunnerProbe"},
        Row{"set",
            "set Probe RunnerProbe.ReadyAfter 0.25\nset Canvas/Label Text.text \"Go on\"\n"
            "expect text Canvas/Label \"Go on\"\nuntil log ready 0.3\n",
            "set Probe RunnerProbe.ReadyAfter true\n",
            "cannot set RunnerProbe.ReadyAfter: expected a number, found boolean"}),
    [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ft::runner
