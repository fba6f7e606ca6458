/*
 * Checks that a recorded run can be played back and judged by its exit code: 0 when it ends in the
 * recorded state or has no end to compare, 1 when it ends elsewhere, 2 when the tape cannot be
 * read. Tapes are plain text in a temporary folder, so a test can search, edit or cut one before
 * replaying it. RecordingTest adds a small probe scene to the replay fixture and checks when a run
 * keeps its tape and how many tapes stay.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.hpp"
#include "platform/Engine.hpp"
#include "runner/GameSetup.hpp"
#include "runner/HeadlessRunner.hpp"
#include "runner/ReplayTape.hpp"
#include "runner/RunRecording.hpp"

namespace ft::runner {
namespace {

// A file that cannot be opened gives an empty string, so a missing tape shows up as a failed
// search in the caller.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// The temporary stream closes at the end of its statement, so the text is written out before the
// caller starts a run that reads it. An existing file is overwritten.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// The search resumes one character after the start of the last replacement, so the loop ends only
// if from is not empty and to does not contain it past its first character.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
    text.replace(at, from.size(), to);
  return text;
}

class ReplayTest : public testing::Test {
 protected:
  // Plays a recorded run back; 0 when it ends in the recorded state.
  int Replay(const std::filesystem::path& file) {
    // The scenario and scene stay unset here: what to play has to come from the tape.
    RunOptions options;
    options.replay = file;
    options.dataDir = dir_.Path() / "replay-data";
    return RunHeadless(options, "/no/executable");
  }

  TempDir dir_;
};

// The real level 0, driven by its scenario from the main menu to the school gate.
TEST_F(ReplayTest, ARecordedLevel0DriveReplaysToTheSameStateAndAnotherFrameTimeDoesNot) {
  RunOptions options;
  options.scenario = FIELDTRIP_SOURCE_DIR "/tests/scenarios/level0_drive_to_school.scenario";
  options.dataDir = dir_.Path() / "data";
  options.freshData = true;
  options.record = dir_.Path() / "level0.replay";
  ASSERT_EQ(RunHeadless(options, "/no/executable"), 0);
  const std::string tape = Read(*options.record);
  // The newline in the search text makes it match only a line that starts with end.
  ASSERT_NE(tape.find("\nend "), std::string::npos) << "a clean end writes the end state";

  EXPECT_EQ(Replay(*options.record), 0);
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "replay-data"))
      << "a replay plays on the recorded store in memory";

  // 1/50 s in place of 1/60 s: the same input over other frame times ends elsewhere.
  ASSERT_NE(tape.find("frame 1.111112p-6\n"), std::string::npos);
  // Frame times are hexadecimal floats: 1.111112p-6 is about 1.0667 / 64 = 0.016667, and
  // 1.47ae14p-6 is 1.28 / 64 = 0.02. The assertion above guards the edit: without such a line the
  // tape would come back unchanged and replay to 0.
  Write(dir_.Path() / "other-dt.replay",
        Replaced(tape, "frame 1.111112p-6\n", "frame 1.47ae14p-6\n"));
  EXPECT_EQ(Replay(dir_.Path() / "other-dt.replay"), 1);

  // A run that crashed left its frames without an end: they play, with nothing to compare.
  Write(dir_.Path() / "crashed.replay", tape.substr(0, tape.find("\nend ") + 1));
  // The cut falls after the newline that precedes end, so the last line left on the tape is whole.
  EXPECT_EQ(Replay(dir_.Path() / "crashed.replay"), 0);
}

// A probe scene that logs "ready" after 0.1 s, for the recordings a run keeps.
class RecordingTest : public ReplayTest {
 protected:
  void SetUp() override {
    Write(
        dir_.Path() / "scenes" / "Probe.json",
        R"({"objects":[{"name":"Probe","components":[{"type":"RunnerProbe","ReadyAfter":0.1}]}]})");
    options_.scenesDir = dir_.Path() / "scenes";
    options_.scene = "Probe";
    options_.dataDir = dir_.Path() / "data";
    options_.freshData = true;
    options_.logFile = dir_.Path() / "logs" / "run.log";
    std::filesystem::create_directories(dir_.Path() / "logs");
  }

  int RunScenario(const std::string& text) {
    Write(dir_.Path() / "case.scenario", text);
    options_.scenario = dir_.Path() / "case.scenario";
    return RunHeadless(options_, "/no/executable");
  }

  std::filesystem::path BesideLog() const { return dir_.Path() / "logs" / "run.log.replay"; }

  RunOptions options_;
};

// Both scenarios tap Jump once. The first passes and must leave no tape, which is checked before
// the second can write one. The second expects two jumps and fails with 1, as long as the count of
// the first run does not carry over into its store.
TEST_F(RecordingTest, AFailedScenarioLeavesItsReplayBesideTheLogAndAPassedOneDoesNot) {
  EXPECT_EQ(RunScenario("hold Horizontal 0.5\nuntil log ready 1\ntap Jump\n"), 0);
  EXPECT_FALSE(std::filesystem::exists(BesideLog()));
  EXPECT_EQ(RunScenario("hold Horizontal 0.5\nuntil log ready 1\ntap Jump\nexpect store Jumps 2\n"),
            1);
  ASSERT_TRUE(std::filesystem::exists(BesideLog()));
  const std::string tape = Read(BesideLog());
  // 1p-1 is 0.5, the value the scenario holds on the axis.
  EXPECT_NE(tape.find("axis Horizontal 1p-1\n"), std::string::npos) << tape;
  EXPECT_NE(tape.find("button Jump 1 1\n"), std::string::npos) << tape;
  EXPECT_EQ(Replay(BesideLog()), 0);
}

TEST_F(RecordingTest, AWindowedRunKeepsItsLastFiveReplaysInTheDataFolder) {
  // With no log file there is nothing to put a tape beside, so the tapes are looked for under the
  // data folder instead.
  options_.logFile.reset();
  const RunPlan plan = PlanRun(options_, nullptr, "/no/executable");
  // Seven runs exceed the number kept, so older tapes have to go for the count below to match.
  // Three frames last 0.05 s, which is short of the probe's 0.1 s.
  for (int run = 0; run < 7; ++run) {
    GameSetup setup(options_, plan, nullptr);
    ASSERT_EQ(setup.Error(), "");
    // The recording starts before the first frame, so that the tape holds all three.
    RunRecording recording(options_, plan, setup, RunRecording::Kind::Window);
    ASSERT_TRUE(recording.Recorder());
    for (int frame = 0; frame < 3; ++frame) setup.GetEngine().Frame(1.0f / 60.0f);
    std::ostringstream out;
    recording.Finish(true, out);
  }
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path() / "data" / "replays")) {
    EXPECT_EQ(entry.path().extension(), ".replay");
    EXPECT_EQ(Replay(entry.path()), 0) << entry.path();
    ++kept;
  }
  EXPECT_EQ(kept, RunRecording::kKeptReplays);
}

// Tape text, the number of the line at fault counted from 1, and a part of the message expected
// for it.
struct BadTape {
  const char* text;
  int line;
  const char* says;
};

TEST_F(ReplayTest, ABadReplayFileIsNamedWithItsLine) {
  const BadTape cases[] = {
      {"a scenario\n", 1, "not a replay file"},
      {"fieldtrip replay 1\nscene Probe\nframe soon\n", 3, "expected a number"},
      {"fieldtrip replay 1\nscene Probe\nframe 1p-6\nads ready\n", 4, "belongs before the frames"},
      {"fieldtrip replay 1\nscene Probe\nbutton Jump 1 maybe\n", 3, "expected 0 or 1"},
      {"fieldtrip replay 1\nscene Probe\ndo fly away\n", 3, "not a step"},
      {"fieldtrip replay 1\nscene Probe\nend 1 2 3\nframe 1p-6\n", 4, "nothing may follow"},
      {"fieldtrip replay 1\nscene Probe\nrewind\n", 3, "unknown line \"rewind\""},
  };
  for (const BadTape& c : cases) {
    SCOPED_TRACE(c.text);
    const std::filesystem::path file = dir_.Path() / "bad.replay";
    Write(file, c.text);
    const ReplayTape::Loaded loaded = ReplayTape::Load(file);
    ASSERT_FALSE(loaded.tape);
    const std::string where = file.string() + ":" + std::to_string(c.line) + ": ";
    // rfind from position 0 can match only at the start, so this tests that the message begins
    // with file and line.
    EXPECT_EQ(loaded.error.rfind(where, 0), 0u) << loaded.error;
    EXPECT_NE(loaded.error.find(c.says), std::string::npos) << loaded.error;
    EXPECT_EQ(Replay(file), 2);
  }
}

}  // namespace
}  // namespace ft::runner
