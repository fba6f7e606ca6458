/*
 * Runs the headless runner in process on a small probe scene and checks its exit code, its output
 * and what it leaves in the settings store. The fixture writes the scene and fills in the options;
 * each test then changes options or writes a scenario, runs, and reads the store back. The probe
 * counts its frames in the store under "Frames", which is how tests see how long a run lasted.
 * Runs within one test share the data folder, so values carry over unless fresh data is asked for.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.hpp"
#include "platform/SettingsStoreOpener.hpp"
#include "platform/StoreKeys.hpp"
#include "runner/HeadlessRunner.hpp"

namespace ft::runner {
namespace {

// Creates the folders first, since an output stream does not. An existing file is replaced.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A file that cannot be opened reads as empty text.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// A scenes folder with a probe scene, a data folder and a scenario file, run as the binary would.
class HeadlessRunnerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The value of quitWhenReady_ is written into the scene text here, so changing it later has no
    // effect until SetUp runs again.
    Write(Scenes() / "Probe.json", R"({"objects":[
      {"name":"Probe","id":"probe","components":[{"type":"RunnerProbe","ReadyAfter":0.1,
        "QuitWhenReady":)" + std::string(quitWhenReady_ ? "true" : "false") +
                                       R"(}]},
      {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Leave","components":[{"type":"Button","onClick":[
          {"target":"#probe","component":"RunnerProbe","operation":"Leave"}]}]}]}]})");
    options_.scenesDir = Scenes();
    options_.scene = "Probe";
    options_.dataDir = dir_.Path() / "data";
  }

  std::filesystem::path Scenes() const { return dir_.Path() / "scenes"; }

  // Each call overwrites the same scenario file and leaves the scenario option set, so a test that
  // next wants a run without one has to reset it.
  int RunScenario(const std::string& text) {
    Write(dir_.Path() / "case.scenario", text);
    options_.scenario = dir_.Path() / "case.scenario";
    return RunHeadless(options_, "/no/executable");
  }

  // Opens the store anew and lets go of it at the end of the statement. That matters because a run
  // refuses to start while the store is held open.
  std::int32_t Stored(std::string_view key) {
    return SettingsStoreOpener::Open(*options_.dataDir)->GetInt(key);
  }

  TempDir dir_;
  RunOptions options_;
  bool quitWhenReady_ = false;
};

TEST_F(HeadlessRunnerTest, RunsTheFramesAskedForAndKeepsTheStore) {
  options_.frames = 25;
  EXPECT_EQ(RunHeadless(options_, "/no/executable"), 0);
  EXPECT_EQ(Stored("Frames"), 25);
  // Cleared so that the length in seconds alone decides. Half a second at 1/60 s is 30 frames,
  // which with the 25 already stored makes 55.
  options_.frames.reset();
  options_.seconds = 0.5;
  EXPECT_EQ(RunHeadless(options_, "/no/executable"), 0);
  EXPECT_EQ(Stored("Frames"), 55) << "the store outlives the run";
}

TEST_F(HeadlessRunnerTest, FreshDataStartsFromAnEmptyStore) {
  SettingsStoreOpener::Open(*options_.dataDir)->SetInt(ft::store_key::kSavedLevel, 4);
  EXPECT_EQ(RunScenario("expect store SavedLevel 4\n"), 0);
  options_.freshData = true;
  EXPECT_EQ(RunScenario("expect store SavedLevel 0\n"), 0);
  EXPECT_EQ(Stored(ft::store_key::kSavedLevel), 0);
}

// Fresh data has to empty the store before the header's values are written. In the other order
// Level would read 0 instead of 7.
TEST_F(HeadlessRunnerTest, StoredValuesOfTheHeaderComeAfterFreshData) {
  SettingsStoreOpener::Open(*options_.dataDir)->SetInt(ft::store_key::kSavedLevel, 4);
  options_.freshData = true;
  EXPECT_EQ(RunScenario("store Level 7\nexpect store Level 7\nexpect store SavedLevel 0\n"), 0);
  EXPECT_EQ(Stored(ft::store_key::kLevel), 7);
}

TEST_F(HeadlessRunnerTest, TheGamesQuitEndsARunEarly) {
  quitWhenReady_ = true;
  // Writes the scene again, now with quitting turned on. The large frame limit that follows makes
  // sure only the game's own quit can end the run this early.
  SetUp();
  options_.frames = 100000;
  EXPECT_EQ(RunHeadless(options_, "/no/executable"), 0);
  // Ready after 0.1 s of game time: the seventh frame.
  EXPECT_LE(Stored("Frames"), 8);
}

// A failed expectation and a scene that cannot be found both give 1, while a scenario line that
// cannot be understood, here one lacking its scene name, gives 2.
TEST_F(HeadlessRunnerTest, ExitCodesTellPassFailAndBadInput) {
  EXPECT_EQ(RunScenario("until log ready 1\npress Canvas/Leave\nexpect quit\n"), 0);
  EXPECT_EQ(RunScenario("expect scene Elsewhere\n"), 1);
  EXPECT_EQ(RunScenario("expect scene\n"), 2);
  options_.scenario.reset();
  options_.scene = "Missing";
  EXPECT_EQ(RunHeadless(options_, "/no/executable"), 1);
}

TEST_F(HeadlessRunnerTest, ASecondCopyOnTheSameSavesSaysSoAndLeavesThemAlone) {
  // Kept in a variable so that the store stays open during the run below, as it would with another
  // copy running.
  OpenedSettings first = SettingsStoreOpener::Open(*options_.dataDir);
  first.store->SetInt("Frames", 7);
  options_.frames = 25;
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunHeadless(options_, "/no/executable"), 1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("another copy of Field Trip is running on the saves in " +
                      options_.dataDir->string()),
            std::string::npos)
      << said;
  // Releases the store so that it can be opened for reading. A run of 25 frames would have raised
  // the 7 to 32.
  first = {};
  EXPECT_EQ(Stored("Frames"), 7) << "the second copy ran no frame";
}

TEST_F(HeadlessRunnerTest, TheCommandLineWinsOverTheScenarioHeader) {
  // The header names a folder that does not exist and another scene; the options override both.
  EXPECT_EQ(RunScenario("scenes-dir nowhere\nstart-scene Other\nexpect scene Probe\n"), 0);
  // With both options cleared, the header's values count. The scenes folder it names lies beside
  // the scenario file.
  options_.scenesDir.reset();
  options_.scene.reset();
  EXPECT_EQ(RunScenario("scenes-dir scenes\nstart-scene Probe\nexpect scene Probe\n"), 0);
  EXPECT_EQ(RunScenario("scenes-dir nowhere\nexpect scene Probe\n"), 2);
}

TEST_F(HeadlessRunnerTest, TheHeadersFrameTimeServesUnlessTheCommandLineGivesOne) {
  // Empties the store before each run. Without it the second run would add its 20 frames to the
  // first run's 10 and read 30.
  options_.freshData = true;
  EXPECT_EQ(RunScenario("dt 0.1\nwait 1\nexpect store Frames 10\n"), 0);
  options_.frameSeconds = 0.05f;
  EXPECT_EQ(RunScenario("dt 0.1\nwait 1\nexpect store Frames 20\n"), 0);
}

TEST_F(HeadlessRunnerTest, TheLengthLineJudgesTheGameTimePlayed) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunScenario("dt 0.1\nlength 1 2\nwait 1.5\n"), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("15 frames, 1.5 s of game time)"),
            std::string::npos);
  for (const char* tooShortOrLong :
       {"dt 0.1\nlength 1 2\nwait 0.5\n", "dt 0.1\nlength 1 2\nwait 3\n"}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunScenario(tooShortOrLong), 1) << tooShortOrLong;
    EXPECT_NE(testing::internal::GetCapturedStderr().find(":2: failed: length 1 2: it played "),
              std::string::npos)
        << tooShortOrLong;
  }
}

TEST_F(HeadlessRunnerTest, TheLogGoesToTheLogFile) {
  options_.logFile = dir_.Path() / "run.log";
  // Puts text that is no database where the store expects its file. The run must report this in
  // the log and still pass.
  Write(*options_.dataDir / "settings.db", "scribbles");
  EXPECT_EQ(RunScenario("until log ready 1\n"), 0);
  const std::string log = Read(*options_.logFile);
  EXPECT_NE(log.find("error: settings store: "), std::string::npos) << log;
  EXPECT_NE(log.find("\nready\n"), std::string::npos) << log;
  // The folders of a log path are not created, so this one cannot be opened and counts as bad
  // input.
  options_.logFile = dir_.Path() / "no" / "such" / "folder" / "run.log";
  EXPECT_EQ(RunScenario("frames 1\n"), 2);
}

}  // namespace
}  // namespace ft::runner
