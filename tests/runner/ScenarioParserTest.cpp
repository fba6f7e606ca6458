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
  EXPECT_EQ(s.scenesDir, std::filesystem::path("/game/tests/fixtures/scenes"));
  EXPECT_EQ(s.startScene, "Main Menu");
  EXPECT_EQ(s.adMode, ads::AdMode::Slow);
  using Stored = std::pair<std::string, std::int32_t>;
  EXPECT_EQ(s.storedValues, (std::vector<Stored>{{"Level", 4}, {"Saved Level", -1}}));
  ASSERT_EQ(s.steps.size(), 15u);

  EXPECT_EQ(s.steps[0].kind, Kind::Wait);
  EXPECT_EQ(s.steps[0].seconds, 2.5);
  EXPECT_EQ(s.steps[0].line, 8);
  EXPECT_EQ(s.steps[0].text, "wait 2.5          # seconds");
  EXPECT_EQ(s.steps[1].kind, Kind::Frames);
  EXPECT_EQ(s.steps[1].frames, 10);
  EXPECT_EQ(s.steps[2].kind, Kind::Hold);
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
  EXPECT_EQ(s.steps[7].name, "Canvas/Info Box/OK");

  const ScenarioStep& until = s.steps[8];
  EXPECT_EQ(until.kind, Kind::Until);
  EXPECT_EQ(until.condition.kind, Condition::Kind::Log);
  EXPECT_EQ(until.condition.subject, "Level is Locked");
  EXPECT_EQ(until.seconds, 10.0);
  EXPECT_TRUE(s.steps[9].condition.negated);
  EXPECT_EQ(s.steps[9].condition.kind, Condition::Kind::Active);
  EXPECT_TRUE(s.steps[9].condition.active);
  EXPECT_EQ(s.steps[9].seconds, 0.5);

  EXPECT_EQ(s.steps[10].kind, Kind::Expect);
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

TEST(ScenarioParser, AnEmptyFileIsAScenarioWithNoSteps) {
  const auto result = ScenarioParser::Parse("# nothing yet\n\n", "empty.scenario");
  ASSERT_TRUE(result.scenario) << result.error;
  EXPECT_TRUE(result.scenario->steps.empty());
  EXPECT_FALSE(result.scenario->scenesDir);
}

struct BadLine {
  const char* text;
  int line;
  const char* says;
};

class ScenarioParserErrors : public testing::TestWithParam<BadLine> {};

TEST_P(ScenarioParserErrors, NameTheFileAndLine) {
  const BadLine& c = GetParam();
  const auto result = ScenarioParser::Parse(c.text, "tests/scenarios/bad.scenario");
  ASSERT_FALSE(result.scenario);
  const std::string where = "tests/scenarios/bad.scenario:" + std::to_string(c.line) + ": ";
  EXPECT_EQ(result.error.rfind(where, 0), 0u) << result.error;
  EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
}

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
        BadLine{"frames 1\nstore Level 1\n", 2, "before the first step"}),
    // Named after the case's number and its line's first word: "Case3_wait".
    [](const testing::TestParamInfo<BadLine>& info) {
      std::string word = info.param.text;
      word = word.substr(0, word.find_first_of(" \n"));
      for (char& c : word)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return "Case" + std::to_string(info.index) + "_" + word;
    });

TEST(ScenarioParser, AMissingFileIsNamed) {
  const auto result = ScenarioParser::Load("/no/such/file.scenario");
  ASSERT_FALSE(result.scenario);
  EXPECT_NE(result.error.find("/no/such/file.scenario"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace ft::runner

namespace ft::runner {
namespace {

TEST(ScenarioParser, TheTouchPadsLookAxesAreAxes) {
  const auto result = ScenarioParser::Parse("hold LookX 0.5\nrelease LookY\n", "look.scenario");
  ASSERT_TRUE(result.scenario) << result.error;
  EXPECT_TRUE(result.scenario->steps[0].axis);
  EXPECT_EQ(result.scenario->steps[0].axisValue, 0.5f);
  EXPECT_TRUE(result.scenario->steps[1].axis);
}

}  // namespace
}  // namespace ft::runner
