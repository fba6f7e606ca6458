/*
 * Picks the file a run's replay goes to, records into it through the engine's input tap, and at
 * the end keeps, moves or deletes it. The constructor makes the choice and installs the tap last,
 * once the recorder has reported no error. Finish hashes the engine's state, takes the tap away
 * and settles the file; if it was not called, the destructor still clears the tap.
 */
#include "runner/RunRecording.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <ostream>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/SettingsStoreOpener.hpp"
#include "runner/GameSetup.hpp"
#include "runner/ReplayRecorder.hpp"
#include "runner/StateHash.hpp"

namespace ft::runner {

namespace {

constexpr const char* kExtension = ".replay";

// "replays/20261225-064512-042.replay" (UTC to the millisecond), so names sort by age.
std::filesystem::path NewReplayFile(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::path file;
  // Two recordings within one millisecond would share a name, so this retries until the clock
  // gives an unused one.
  do {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[40];
    const std::size_t n = std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::snprintf(stamp + n, sizeof stamp - n, "-%03d", static_cast<int>(millis));
    file = dir / (std::string(stamp) + kExtension);
  } while (std::filesystem::exists(file, error));
  return file;
}

std::filesystem::path BesideLog(const std::filesystem::path& log) {
  return std::filesystem::path(log.string() + kExtension);
}

}  // namespace

RunRecording::RunRecording(const RunOptions& options, const RunPlan& plan, GameSetup& setup,
                           Kind kind)
    : engine_(setup.GetEngine()), kind_(kind) {
  if (kind == Kind::Window) {
    const std::filesystem::path data =
        options.dataDir ? *options.dataDir : SettingsStoreOpener::DefaultDataDir();
    if (!data.empty()) replaysDir_ = data / "replays";
  }
  // An asked-for file wins, then one beside the log, then one in replays/. A plain run takes only
  // the first, and a scenario without a log file records nothing by default.
  std::optional<std::filesystem::path> file;
  if (options.record) {
    asked_ = true;
    file = *options.record;
  } else if (options.logFile && kind != Kind::Plain) {
    file = BesideLog(*options.logFile);
  } else if (replaysDir_) {
    // This also creates the folder, so it comes before the recorder is given a file in it.
    MakeRoom(*replaysDir_);
    file = NewReplayFile(*replaysDir_);
  }
  if (!file) return;
  recorder_ = std::make_unique<ReplayRecorder>(
      *file, ReplayStart{plan.scene, plan.scenesDir, plan.adMode, setup.StartStore(),
                         HashScenes(plan.scenesDir)});
  if (!recorder_->Error().empty()) {
    // Only a recording asked for is an error; a default one just does not happen.
    if (asked_) error_ = recorder_->Error();
    recorder_.reset();
    return;
  }
  engine_.SetInputTap(recorder_.get());
}

RunRecording::~RunRecording() {
  if (recorder_) engine_.SetInputTap(nullptr);
}

void RunRecording::Finish(bool passed, std::ostream& out) {
  if (!recorder_) return;
  const StateHash hash = HashState(engine_);
  recorder_->Finish(hash);
  // The engine was given a plain pointer, so the tap goes before the recorder is destroyed. The
  // path is copied out before that too.
  engine_.SetInputTap(nullptr);
  std::filesystem::path file = recorder_->File();
  recorder_.reset();
  std::error_code error;
  if (!asked_ && kind_ == Kind::Scenario && passed) {
    std::filesystem::remove(file, error);
    return;
  }
  if (!asked_ && kind_ == Kind::Window && replaysDir_ && file.parent_path() != *replaysDir_) {
    MakeRoom(*replaysDir_);
    const std::filesystem::path kept = NewReplayFile(*replaysDir_);
    // A failed rename, say across file systems, leaves the file beside the log, and the message
    // then names that place.
    std::filesystem::rename(file, kept, error);
    if (!error) file = kept;
  }
  out << "replay " << file.string() << ": end state " << hash.Text() << '\n';
}

void RunRecording::MakeRoom(const std::filesystem::path& replaysDir) {
  std::error_code error;
  std::filesystem::create_directories(replaysDir, error);
  std::vector<std::filesystem::path> replays;
  for (const auto& entry : std::filesystem::directory_iterator(replaysDir, error))
    if (entry.path().extension() == kExtension) replays.push_back(entry.path());
  // Named by the time they were made, so the name orders them.
  std::sort(replays.begin(), replays.end());
  // Cuts the list to four so that the new replay makes five: of seven, the three oldest go. An
  // entry leaves the list even if its removal fails, so the loop ends.
  while (replays.size() >= static_cast<std::size_t>(kKeptReplays)) {
    std::filesystem::remove(replays.front(), error);
    replays.erase(replays.begin());
  }
}

}  // namespace ft::runner
