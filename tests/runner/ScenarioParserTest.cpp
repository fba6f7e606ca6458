/*
 * Checks how scenario text becomes a list of header values and steps, and how a line that cannot
 * be read is reported. Most inputs are passed to Parse as strings with a path that need not exist:
 * it gives errors their file name and relative paths their base folder. A result holds either a
 * scenario or an error, so each test asserts which one it got before it looks inside. The later
 * tests use real files for includes and for the examples in the documentation.
 */
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "runner/ScenarioParser.hpp"

namespace ft::runner {
namespace {

using Kind = ScenarioStep::Kind;

TEST(ScenarioParser, ReadsEveryKindOfStep) {
  const auto result = ScenarioParser::Parse(R"(# a play-through
scenes-dir ../fixtures/scenes
start-scene "Main Menu"
ads slow
store Level 4
store "Saved Level" -1

wait 2.5          # seconds
frames 10
hold Horizontal -0.5
hold Jump
release Horizontal
tap Fire1
press Canvas/InfoBox/OK
press "Canvas/Info Box/OK"
until log "Level is Locked" 10
until not active Canvas/InfoBox true 0.5
expect log "say \"hi\" # not a comment"
expect store "it's" -3
expect active Canvas/InfoBox false
expect scene MainScene
expect not quit
)",
                                            "/game/tests/scenarios/walk.scenario");
  ASSERT_TRUE(result.scenario) << result.error;
  const Scenario& s = *result.scenario;
  // The folder is taken relative to the scenario's own folder and comes back normalized: paths
  // compare element by element, so one that still held the two dots would not be equal.
  EXPECT_EQ(s.scenesDir, std::filesystem::path("/game/tests/fixtures/scenes"));
  EXPECT_EQ(s.startScene, "Main Menu");
  EXPECT_EQ(s.adMode, ads::AdMode::Slow);
  using Stored = std::pair<std::string, std::int32_t>;
  EXPECT_EQ(s.storedValues, (std::vector<Stored>{{"Level", 4}, {"Saved Level", -1}}));
  ASSERT_EQ(s.steps.size(), 15u);

  EXPECT_EQ(s.steps[0].kind, Kind::Wait);
  // 2.5 has an exact binary form, as do the other fractions compared in this test, so plain
  // equality is enough.
  EXPECT_EQ(s.steps[0].seconds, 2.5);
  EXPECT_EQ(s.steps[0].line, 8);
  // The step keeps its line as written, with the trailing comment, although the comment plays no
  // part in its values.
  EXPECT_EQ(s.steps[0].text, "wait 2.5          # seconds");
  EXPECT_EQ(s.steps[1].kind, Kind::Frames);
  EXPECT_EQ(s.steps[1].frames, 10);
  EXPECT_EQ(s.steps[2].kind, Kind::Hold);
  // Whether a name is an axis decides what hold accepts: an axis needs a value, a button takes
  // none.
  EXPECT_TRUE(s.steps[2].axis);
  EXPECT_EQ(s.steps[2].axisValue, -0.5f);
  EXPECT_EQ(s.steps[3].kind, Kind::Hold);
  EXPECT_FALSE(s.steps[3].axis);
  EXPECT_EQ(s.steps[3].name, "Jump");
  EXPECT_EQ(s.steps[4].kind, Kind::Release);
  EXPECT_TRUE(s.steps[4].axis);
  EXPECT_EQ(s.steps[5].kind, Kind::Tap);
  EXPECT_EQ(s.steps[5].name, "Fire1");
  EXPECT_EQ(s.steps[6].kind, Kind::Press);
  EXPECT_EQ(s.steps[6].name, "Canvas/InfoBox/OK");
  // Quotes let a path hold a space and are not part of the name.
  EXPECT_EQ(s.steps[7].name, "Canvas/Info Box/OK");

  const ScenarioStep& until = s.steps[8];
  EXPECT_EQ(until.kind, Kind::Until);
  EXPECT_EQ(until.condition.kind, Condition::Kind::Log);
  EXPECT_EQ(until.condition.subject, "Level is Locked");
  // The last word of an until line is its timeout, here 10, and the words before it are the
  // condition.
  EXPECT_EQ(until.seconds, 10.0);
  EXPECT_TRUE(s.steps[9].condition.negated);
  EXPECT_EQ(s.steps[9].condition.kind, Condition::Kind::Active);
  // not is kept apart from the value: the line reads not active ... true, so negated and active
  // are both true.
  EXPECT_TRUE(s.steps[9].condition.active);
  EXPECT_EQ(s.steps[9].seconds, 0.5);

  EXPECT_EQ(s.steps[10].kind, Kind::Expect);
  // Inside quotes a backslash keeps a quote mark in the text, and a # does not start a comment.
  EXPECT_EQ(s.steps[10].condition.subject, "say \"hi\" # not a comment");
  EXPECT_EQ(s.steps[11].condition.kind, Condition::Kind::Store);
  EXPECT_EQ(s.steps[11].condition.subject, "it's");
  EXPECT_EQ(s.steps[11].condition.value, -3);
  EXPECT_EQ(s.steps[12].condition.kind, Condition::Kind::Active);
  EXPECT_FALSE(s.steps[12].condition.active);
  EXPECT_EQ(s.steps[13].condition.kind, Condition::Kind::Scene);
  EXPECT_EQ(s.steps[13].condition.subject, "MainScene");
  EXPECT_EQ(s.steps[14].condition.kind, Condition::Kind::Quit);
  EXPECT_TRUE(s.steps[14].condition.negated);
  EXPECT_EQ(s.steps[14].line, 22);
}

// Comments and blank lines make no steps. The outcome is an empty scenario, not an error, and a
// header value that was not given stays unset.
TEST(ScenarioParser, AnEmptyFileIsAScenarioWithNoSteps) {
  const auto result = ScenarioParser::Parse("# nothing yet\n\n", "empty.scenario");
  ASSERT_TRUE(result.scenario) << result.error;
  EXPECT_TRUE(result.scenario->steps.empty());
  EXPECT_FALSE(result.scenario->scenesDir);
}

// Scenario text, the number of the line at fault, and a part of the message expected for it.
struct BadLine {
  const char* text;
  int line;
  const char* says;
};

class ScenarioParserErrors : public testing::TestWithParam<BadLine> {};

// The message must start with the path as it was passed to Parse, then the line number, and must
// hold the expected words somewhere after that.
TEST_P(ScenarioParserErrors, NameTheFileAndLine) {
  const BadLine& c = GetParam();
  const auto result = ScenarioParser::Parse(c.text, "tests/scenarios/bad.scenario");
  ASSERT_FALSE(result.scenario);
  const std::string where = "tests/scenarios/bad.scenario:" + std::to_string(c.line) + ": ";
  EXPECT_EQ(result.error.rfind(where, 0), 0u) << result.error;
  EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
}

// Numbers fail in two ways: text that is no finite number, such as 1s, nan or 1e400, which is past
// the range of a double, gets the message naming what was expected, while a finite number out of
// bounds, such as 3e32 seconds, gets the limits. 3000000000 is refused because a 32-bit integer
// ends at 2147483647. Component, field and operation names are checked while parsing, so
// RunnerProbe and Button have to be registered in the test program; object paths are not, as there
// is no scene yet.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioParserErrors,
    testing::Values(
        BadLine{"jump\n", 1, "unknown command \"jump\""}, BadLine{"# c\nwait\n", 2, "wait SECONDS"},
        BadLine{"wait -1\n", 1, "cannot be negative"},
        BadLine{"wait soon\n", 1, "a number of seconds"},
        BadLine{"wait 1s\n", 1, "a number of seconds"},
        BadLine{"wait nan\n", 1, "a number of seconds"},
        BadLine{"frames 1.5\n", 1, "a frame count"},
        BadLine{"frames -2\n", 1, "cannot be negative"},
        BadLine{"hold Horizontal\n", 1, "Horizontal is an axis"},
        BadLine{"hold Jump 1\n", 1, "Jump is a button or key"},
        BadLine{"hold Vertical 1.5\n", 1, "from -1 to 1"},
        BadLine{"hold Jmp\n", 1, "unknown input \"Jmp\""}, BadLine{"release\n", 1, "release NAME"},
        BadLine{"tap Steer\n", 1, "Steer is an axis"}, BadLine{"press\n", 1, "press OBJECT/PATH"},
        BadLine{"until log \"Level is Locked\"\n", 1, "until CONDITION TIMEOUT"},
        BadLine{"until log Done soon\n", 1, "a number of seconds"},
        BadLine{"expect\n", 1, "expected a condition"},
        BadLine{"expect colour red\n", 1, "unknown condition \"colour\""},
        BadLine{"expect store Level\n", 1, "store KEY VALUE"},
        BadLine{"expect store Level 3000000000\n", 1, "a 32-bit integer"},
        BadLine{"expect active Canvas yes\n", 1, "true or false"},
        BadLine{"expect scene MainScene now\n", 1, "unexpected words"},
        BadLine{"expect log \"open\n", 1, "unterminated quoted text"},
        BadLine{"expect log \"a\"b\n", 1, "followed by a space"},
        BadLine{"frames 1\nstart-scene MainMenu\n", 2, "before the first step"},
        BadLine{"scenes-dir\n", 1, "scenes-dir FOLDER"},
        BadLine{"ads often\n", 1, "unknown ad mode \"often\""},
        BadLine{"wait 1\nads ready\n", 2, "before the first step"},
        BadLine{"store Level\n", 1, "store KEY VALUE"},
        BadLine{"store Level ten\n", 1, "a 32-bit integer"},
        BadLine{"frames 1\nstore Level 1\n", 2, "before the first step"},
        // Times past what a run can count in frames, or not numbers at all.
        BadLine{"wait 3e32\n", 1, "a time lies from 0 to 100000 seconds"},
        BadLine{"wait 100001\n", 1, "a time lies from 0 to 100000 seconds"},
        BadLine{"wait inf\n", 1, "a number of seconds"},
        BadLine{"wait 1e400\n", 1, "a number of seconds"},
        BadLine{"until log Done 1e300\n", 1, "a time lies from 0 to 100000 seconds"},
        BadLine{"expect time nan\n", 1, "a number of seconds"},
        BadLine{"frames 99999999999999999999\n", 1, "a frame count"},
        BadLine{"dt 0\n", 1, "a frame time lies from 0.000001 to 1 second"},
        BadLine{"dt 2\n", 1, "a frame time lies from 0.000001 to 1 second"},
        BadLine{"dt nan\n", 1, "a frame time in seconds"},
        BadLine{"wait 1\ndt 0.02\n", 2, "before the first step"},
        BadLine{"length 60\n", 1, "length MIN MAX"},
        BadLine{"length 90 60\n", 1, "the shortest length is longer than the longest"},
        BadLine{"length -1 60\n", 1, "a time cannot be negative"},
        BadLine{"wait 1\nlength 60 240\n", 2, "before the first step"},
        // The new conditions and steps.
        BadLine{"expect text Canvas/Label\n", 1, "text OBJECT/PATH \"TEXT\""},
        BadLine{"expect sound\n", 1, "sound CLIP [VOLUME] [on OBJECT/PATH]"},
        BadLine{"expect sound chime loud\n", 1, "a volume from 0 to 1"},
        BadLine{"expect sound chime 2\n", 1, "a volume lies from 0 to 1"},
        BadLine{"expect sound chime on\n", 1, "on OBJECT/PATH"},
        BadLine{"expect ad\n", 1, "ad REQUEST"}, BadLine{"expect url\n", 1, "url \"TEXT\""},
        BadLine{"expect spoken\n", 1, "spoken \"TEXT\""},
        BadLine{"expect removed\n", 1, "removed OBJECT/PATH"},
        BadLine{"expect count Crate 1\n", 1, "unknown component class \"Crate\""},
        BadLine{"expect count Button -1\n", 1, "cannot be negative"},
        BadLine{"expect near Crate 1 2 3\n", 1, "near OBJECT/PATH X Y Z RADIUS"},
        BadLine{"expect near Crate 1 2 3 -1\n", 1, "a radius cannot be negative"},
        BadLine{"expect near Crate 1 2 z 1\n", 1, "a coordinate"},
        BadLine{"expect field Probe ReadyAfter 1\n", 1, "COMPONENT.FIELD"},
        BadLine{"expect field Probe RunnerProbe.Later 1\n", 1, "has no field \"Later\""},
        BadLine{"expect field Probe RunnerProbe.ReadyAfter soon\n", 1, "a field of number"},
        BadLine{"expect time\n", 1, "time SECONDS"},
        BadLine{"until refused Canvas/Hidden 1\n", 1, "expect refused OBJECT/PATH"},
        BadLine{"expect not refused Canvas/Hidden\n", 1, "press OBJECT/PATH"},
        BadLine{"call Probe RunnerProbe.Say\n", 1, "needs an integer argument"},
        BadLine{"call Probe RunnerProbe.Hello 3\n", 1, "takes no argument"},
        BadLine{"call Probe RunnerProbe.Fly\n", 1, "has no operation \"Fly\""},
        BadLine{"call Probe Rocket.Fly\n", 1, "unknown component class \"Rocket\""},
        BadLine{"call Probe\n", 1, "call OBJECT/PATH COMPONENT.OPERATION [INTEGER]"},
        BadLine{"set Probe RunnerProbe.ReadyAfter\n", 1, "set OBJECT/PATH COMPONENT.FIELD VALUE"},
        BadLine{"include\n", 1, "include FILE"},
        BadLine{"wait 1\ninclude no-such.setup\n", 2, "cannot read the included file"}),
    // Named after the case's number and its line's first word: "Case3_wait".
    [](const testing::TestParamInfo<BadLine>& info) {
      // The case number keeps the names unique, since many lines start with the same word. Adding
      // a case in the middle renames those after it.
      std::string word = info.param.text;
      word = word.substr(0, word.find_first_of(" \n"));
      // GoogleTest takes only letters, digits and underscores here, so scenes-dir becomes
      // scenes_dir, and the case that starts with a comment is named Case1__. The cast is needed
      // because isalnum is undefined for negative char values.
      for (char& c : word)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return "Case" + std::to_string(info.index) + "_" + word;
    });

// Load reads from disk, where Parse takes the text. With no line to blame, the error only has to
// name the file.
TEST(ScenarioParser, AMissingFileIsNamed) {
  const auto result = ScenarioParser::Load("/no/such/file.scenario");
  ASSERT_FALSE(result.scenario);
  EXPECT_NE(result.error.find("/no/such/file.scenario"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace ft::runner

namespace ft::runner {
namespace {

// The value after LookX is the proof: a name known as a button would be refused with one. LookY is
// checked through release, which takes no value.
TEST(ScenarioParser, TheTouchPadsLookAxesAreAxes) {
  const auto result = ScenarioParser::Parse("hold LookX 0.5\nrelease LookY\n", "look.scenario");
  ASSERT_TRUE(result.scenario) << result.error;
  EXPECT_TRUE(result.scenario->steps[0].axis);
  EXPECT_EQ(result.scenario->steps[0].axisValue, 0.5f);
  EXPECT_TRUE(result.scenario->steps[1].axis);
}

}  // namespace
}  // namespace ft::runner

#include <fstream>

#include "TempDir.hpp"

namespace ft::runner {
namespace {

// dt belongs to the header and makes no step, so nine lines give eight steps.
TEST(ScenarioParser, ReadsTheNewConditionsAndSteps) {
  const auto result = ScenarioParser::Parse(R"(dt 0.02
call Probe RunnerProbe.Say 7
set Canvas/Label Text.text "Go on"
set Probe RunnerProbe.ReadyAfter 0.5
expect sound chime 0.5 on Probe
expect not sound chime
expect field Canvas/Label Text.text true
expect near Crate 1 -2 3.5 0.25
until count Button 3 2
)",
                                            "new.scenario");
  ASSERT_TRUE(result.scenario) << result.error;
  const Scenario& s = *result.scenario;
  EXPECT_EQ(s.frameSeconds, 0.02f);
  ASSERT_EQ(s.steps.size(), 8u);
  EXPECT_EQ(s.steps[0].kind, Kind::Call);
  EXPECT_EQ(s.steps[0].component, "RunnerProbe");
  EXPECT_EQ(s.steps[0].member, "Say");
  // Say takes an integer, so the word after the operation is parsed as its argument.
  EXPECT_EQ(s.steps[0].argument, 7);
  // A text field takes the word as written; other fields read it as a scene file would.
  EXPECT_EQ(s.steps[1].json, "\"Go on\"");
  EXPECT_EQ(s.steps[2].json, "0.5");
  const Condition& sound = s.steps[3].condition;
  EXPECT_EQ(sound.subject, "chime");
  EXPECT_EQ(sound.volume, 0.5f);
  EXPECT_EQ(sound.onPath, "Probe");
  // Volume and object are optional, and left unset when the line does not name them, so that they
  // can be told from a volume of 0 or an empty path.
  EXPECT_FALSE(s.steps[4].condition.volume);
  EXPECT_FALSE(s.steps[4].condition.onPath);
  // The type of the field decides, not the look of the word: Text.text holds text, so a bare true
  // becomes a quoted string.
  EXPECT_EQ(s.steps[5].condition.json, "\"true\"");
  EXPECT_EQ(s.steps[6].condition.point, (std::array<float, 3>{1.0f, -2.0f, 3.5f}));
  // The fourth number after the path is the radius; the three before it are the point.
  EXPECT_EQ(s.steps[6].condition.number, 0.25);
  EXPECT_EQ(s.steps[7].condition.kind, Condition::Kind::Count);
  EXPECT_EQ(s.steps[7].condition.value, 3);
  // Both numbers at the end of the line are bare: the first, 3, is the count and the second, 2,
  // the timeout.
  EXPECT_EQ(s.steps[7].seconds, 2.0);
}

// Shared set-ups are read in place; their steps and errors name their own file and line.
TEST(ScenarioParser, IncludesReadTheirFileInPlace) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path() / "shared");
  std::ofstream(dir.Path() / "shared" / "start.setup") << "start-scene MainScene\n\nwait 1\n";
  std::ofstream(dir.Path() / "shared" / "bad.setup") << "# fine\nwait soon\n";
  // The name is resolved from the folder of the file that includes it, so this one, inside shared,
  // names itself.
  std::ofstream(dir.Path() / "shared" / "loop.setup") << "include loop.setup\n";
  // This file is never written: Parse gets its text directly and uses the path for the folder that
  // includes start from and for the names in errors.
  const std::filesystem::path file = dir.Path() / "case.scenario";

  const auto result = ScenarioParser::Parse("include shared/start.setup\nframes 2\n", file);
  ASSERT_TRUE(result.scenario) << result.error;
  EXPECT_EQ(result.scenario->startScene, "MainScene");
  ASSERT_EQ(result.scenario->steps.size(), 2u);
  EXPECT_EQ(result.scenario->steps[0].file, dir.Path() / "shared" / "start.setup");
  EXPECT_EQ(result.scenario->steps[0].line, 3);
  EXPECT_EQ(result.scenario->steps[1].file, file);
  EXPECT_EQ(result.scenario->steps[1].line, 2);

  // The errors hold the path of the temporary folder, known only at run time, hence std::string.
  // In the third case the included file is good by itself, but a step comes before it, so its
  // header line arrives too late and is the one blamed.
  const struct {
    const char* text;
    std::string error;
  } cases[] = {
      {"include shared/bad.setup\n",
       (dir.Path() / "shared" / "bad.setup").string() + ":2: expected a number of seconds"},
      {"include shared/loop.setup\n",
       (dir.Path() / "shared" / "loop.setup").string() + ":1: \"loop.setup\" includes itself"},
      {"wait 1\ninclude shared/start.setup\n",
       (dir.Path() / "shared" / "start.setup").string() + ":1: start-scene belongs to the header"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto failed = ScenarioParser::Parse(c.text, file);
    ASSERT_FALSE(failed.scenario);
    // Only the start is compared; the message may go on after the words given here.
    EXPECT_EQ(failed.error.rfind(c.error, 0), 0u) << failed.error;
  }
}

}  // namespace
}  // namespace ft::runner

#include <regex>
#include <sstream>

namespace ft::runner {
namespace {

// Every example of a condition or step in docs/scenarios.md is a line the parser takes, with the
// game's own class, field and operation names; `until refused` is shown as the error it is.
TEST(ScenarioParser, TheDocumentedExamplesParse) {
  // If the document cannot be opened the text is empty, no example is found, and the count at the
  // end fails the test.
  std::ifstream in(FIELDTRIP_SOURCE_DIR "/docs/scenarios.md");
  std::ostringstream doc;
  doc << in.rdbuf();
  // The match iterators point into this string, so it must be a named object that outlives the
  // loop.
  const std::string text = doc.str();
  // Takes a code span that starts with one of the four words and a space. The outer group leaves
  // out the backticks.
  const std::regex example("`((expect|until|call|set) [^`]*)`");
  // Two or more capitals or underscores in a row count as a placeholder, such as OBJECT or PATH. A
  // real name in capitals does too, so an example that presses an object named OK would be
  // skipped.
  const std::regex placeholder("\\b[A-Z][A-Z_]+\\b");
  int examples = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), example);
       it != std::sregex_iterator(); ++it) {
    std::string line = (*it)[1];
    // A form like `call OBJECT/PATH ...`, or a line left unfinished in the prose.
    if (std::regex_search(line, placeholder) || line.find("...") != std::string::npos) continue;
    SCOPED_TRACE(line);
    // An until from the docs may leave out its timeout.
    const auto parsed = ScenarioParser::Parse(line + "\n", "docs.scenario");
    // The line is tried as written and with a timeout of 1 added, and one success is enough. An
    // expect line normally passes the first way, an until line without its timeout only the
    // second.
    const auto timed = ScenarioParser::Parse(line + " 1\n", "docs.scenario");
    // The left side is false for the bare until refused alone, which must fail both ways; each
    // other example must parse at least once.
    EXPECT_EQ(line != "until refused", parsed.scenario.has_value() || timed.scenario.has_value())
        << parsed.error;
    ++examples;
  }
  // A lower bound, so that a change of markup that hides the examples from the pattern does not
  // pass as a test of nothing.
  EXPECT_GE(examples, 12);
}

}  // namespace
}  // namespace ft::runner
