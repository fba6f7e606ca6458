/*
 * Feeds argument lists to the command line parser and checks the options, messages and exit codes
 * that come back, then tests two helpers that turn seconds into frames and choose a scenes folder.
 * A successful parse fills the options; otherwise they are empty, and the exit code tells a
 * request for help (0) from bad input (2). Tests that name a usable scenario write the file first,
 * because a path that does not exist is refused.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.hpp"
#include "runner/CommandLine.hpp"

namespace ft::runner {
namespace {

// Puts a program name in front, as a real argument vector has one. The insertion has to come
// before the pointers are taken, since it moves the strings. The vector gets no closing null
// pointer, so the count alone marks its end.
CommandLine Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "fieldtrip");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, ReadsEveryOption) {
  TempDir dir;
  // The temporary stream that writes this file closes at the end of its own statement, so the text
  // is on disk before the parser looks for it.
  const std::string scenario = (dir.Path() / "a.scenario").string();
  { std::ofstream(scenario) << "frames 1\n"; }
  const CommandLine c = Parse({"--headless", "--scene", "LevelSelector", "--scenes-dir",
                               dir.Path().string(), "--dt", "0.02", "--data-dir", "/tmp/d",
                               "--fresh-data", "--scenario", scenario, "--log", "/tmp/l.log"});
  // Stops the test here on failure, because the next line dereferences the optional.
  ASSERT_TRUE(c.options) << c.message;
  const RunOptions& o = *c.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "LevelSelector");
  EXPECT_EQ(o.scenesDir, dir.Path());
  EXPECT_EQ(o.frameSeconds, 0.02f);
  EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
  EXPECT_TRUE(o.freshData);
  EXPECT_EQ(o.scenario, std::filesystem::path(scenario));
  EXPECT_EQ(o.logFile, std::filesystem::path("/tmp/l.log"));
  EXPECT_FALSE(o.checkScenes);
  EXPECT_FALSE(o.frames);
  EXPECT_FALSE(o.seconds);
  EXPECT_TRUE(Parse({"--scenario", scenario, "--windowed", "--screenshot", "a.png"}).options)
      << "a scenario played in the window can be pictured";
}

// Choices that were not given stay unset instead of holding a default, so a run can still tell
// "not given" from "given" and take the value from elsewhere, such as a scenario's header.
TEST(CommandLine, DefaultsLeaveTheChoiceToTheRun) {
  const CommandLine c = Parse({});
  ASSERT_TRUE(c.options) << c.message;
  EXPECT_FALSE(c.options->headless);
  EXPECT_FALSE(c.options->scene);
  EXPECT_FALSE(c.options->scenesDir);
  EXPECT_FALSE(c.options->frameSeconds);
  EXPECT_EQ(Parse({"--frames", "120"}).options->frames, 120);
  EXPECT_EQ(Parse({"--seconds", "2.5"}).options->seconds, 2.5);
  // The longest runs there are.
  EXPECT_EQ(Parse({"--frames", "2147483647"}).options->frames, kMaxRunFrames);
  // At 1/60 s a frame this is 2.1e9 frames, just under the limit of 2147483647. The refused 4e7 s
  // in the next test would need 2.4e9.
  EXPECT_EQ(Parse({"--seconds", "3.5e7"}).options->seconds, 3.5e7);
  EXPECT_FALSE(c.options->adMode);
  EXPECT_EQ(Parse({"--ads", "failing"}).options->adMode, ads::AdMode::Failing);
  EXPECT_FALSE(c.options->record);
  EXPECT_FALSE(c.options->replay);
  EXPECT_FALSE(c.options->screenshotAt);
}

TEST(CommandLine, BadValuesExitWithTwoAndSayWhich) {
  TempDir dir;
  const std::string scenario = (dir.Path() / "a.scenario").string();
  { std::ofstream(scenario) << "frames 1\n"; }
  // Each row pairs arguments with a piece of text the message must contain, usually the option or
  // value at fault. The row with 4e7 s and a step of 0.5 s would need only 8e7 frames at that
  // step, but is still refused because it is also measured at 1/60 s.
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--dt", "-0.1"}, "--dt"},
      {{"--dt", "0"}, "--dt"},
      {{"--dt", "fast"}, "--dt"},
      {{"--frames", "-5"}, "--frames"},
      {{"--frames", "10", "--seconds", "1"}, "excludes"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--scenes-dir", "/no/such/scenes"}, "/no/such/scenes"},
      {{"--scenario", "/no/such.scenario"}, "/no/such.scenario"},
      {{"--scenario", scenario, "--frames", "3"}, "excludes"},
      {{"--speed", "2"}, "--speed"},
      {{"--ads", "sometimes"}, "unknown ad mode \"sometimes\""},
      {{"--replay", "/no/such.replay"}, "/no/such.replay"},
      {{"--replay", scenario, "--scenario", scenario}, "excludes"},
      {{"--replay", scenario, "--record", "out.replay"}, "excludes"},
      {{"--screenshot-at", "3", "at.png"}, "--replay"},
      {{"--replay", scenario, "--screenshot-at", "3"}, "--screenshot-at"},
      {{"--replay", scenario, "--screenshot-at", "nan", "at.png"}, "from 0, found \"nan\""},
      {{"--replay", scenario, "--screenshot-at", "-1", "at.png"}, "from 0, found \"-1\""},
      {{"--replay", scenario, "--screenshot-at", "1e999", "at.png"}, "found \"1e999\""},
      // Values no run can represent.
      {{"--dt", "nan"}, "--dt: nan"},
      {{"--dt", "inf"}, "--dt: inf"},
      {{"--seconds", "nan"}, "--seconds: nan"},
      {{"--seconds", "inf"}, "--seconds: inf"},
      {{"--seconds", "-inf"}, "--seconds: -inf"},
      {{"--seconds", "1e300"}, "--seconds: 1e+300 is longer than a run can hold"},
      {{"--seconds", "1e18"}, "--seconds: 1e+18 is longer than a run can hold"},
      {{"--seconds", "4e7", "--dt", "0.5"}, "--seconds"},  // the window's 1/60 s still counts
      {{"--frames", "99999999999999999999"}, "--frames"},
      {{"--frames", "2147483648"}, "--frames"},
      {{"--frames", "nan"}, "--frames"},
      {{"--fps", "nan"}, "--fps"},
      {{"--fps", "inf"}, "--fps"},
      // A screenshot of a run that draws nothing would silently not be taken.
      {{"--headless", "--screenshot", "a.png"}, "--headless excludes --screenshot"},
      {{"--check-scenes", "--screenshot", "a.png"}, "--screenshot excludes --check-scenes"},
      {{"--scenario", scenario, "--screenshot", "a.png"}, "--screenshot: a scenario is drawn"},
  };
  for (const auto& c : cases) {
    // Names the failing row by its first two arguments. The size check keeps a row with a single
    // argument from reading past its end.
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    const CommandLine result = Parse(c.args);
    EXPECT_FALSE(result.options);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.message.find(c.says), std::string::npos) << result.message;
  }
}

TEST(CommandLine, HelpListsEveryOption) {
  const CommandLine c = Parse({"--help"});
  // Help gives no options either, so a caller has to read the exit code and not take empty options
  // for an error.
  EXPECT_FALSE(c.options);
  EXPECT_EQ(c.exitCode, 0);
  for (const char* option : {"--headless", "--scene", "--scenes-dir", "--dt", "--frames",
                             "--seconds", "--data-dir", "--fresh-data", "--scenario", "--log",
                             "--check-scenes", "--ads", "--record", "--replay", "--screenshot-at"})
    EXPECT_NE(c.message.find(option), std::string::npos) << option;
}

// A part of a frame counts as a whole one: 0.01 s at 1/60 s is 0.6 frames and gives 1, and 1 s at
// 0.3 s is 3.33 and gives 4. Float error must not add a frame: 0.02f lies slightly below 0.02, so
// 10 s divided by it is just over 500, and a plain ceiling would give 501.
TEST(CommandLine, FramesForASpanOfSeconds) {
  const struct {
    double seconds;
    float frame;
    std::int64_t frames;
  } cases[] = {
      {0.0, 1.0f / 60, 0},  {1.0, 1.0f / 60, 60}, {2.5, 1.0f / 60, 150},
      {0.01, 1.0f / 60, 1}, {1.0, 0.3f, 4},       {10.0, 0.02f, 500},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FramesFor(c.seconds, c.frame), c.frames) << c.seconds << " s at " << c.frame;
}

TEST(CommandLine, AnInstalledCopyFindsItsScenesBesideIt) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path() / "bin");
  // Asked before the scenes folder exists next to bin, so the answer is the source tree. The same
  // call after the folder is created has to prefer that folder, which makes the order of these
  // steps matter. The executable itself is never created; only its path counts.
  EXPECT_EQ(DefaultScenesDir(dir.Path() / "bin" / "fieldtrip"),
            std::filesystem::path(FIELDTRIP_SOURCE_DIR "/scenes"));
  std::filesystem::create_directories(dir.Path() / "scenes");
  EXPECT_EQ(DefaultScenesDir(dir.Path() / "bin" / "fieldtrip"), dir.Path() / "scenes");
}

}  // namespace
}  // namespace ft::runner
