#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "runner/CommandLine.hpp"

namespace ft {
class Engine;
}

namespace ft::runner {

class GameSetup;
class ReplayRecorder;
struct RunPlan;

// Records a run when it should be: into --record FILE; a windowed run by default into the data
// folder's replays/ (the last five kept), so a parent's "it went wrong" is a file; a scenario whose
// log goes to a file beside that log, kept only when it fails. While the log goes to a file the
// recording is written beside it, so a crash leaves it there.
class RunRecording {
 public:
  enum class Kind { Plain, Scenario, Window };
  // Starts the recording the run takes, if any, as the engine's input tap.
  RunRecording(const RunOptions& options, const RunPlan& plan, GameSetup& setup, Kind kind);
  ~RunRecording();
  RunRecording(const RunRecording&) = delete;
  RunRecording& operator=(const RunRecording&) = delete;

  // The recorder while recording, else null.
  ReplayRecorder* Recorder() { return recorder_.get(); }
  // Empty unless the recording asked for could not be written.
  const std::string& Error() const { return error_; }

  // Writes the end state; a passing scenario's recording beside the log is removed, a window's
  // is moved into replays/. Says where a kept recording is, with its end state.
  void Finish(bool passed, std::ostream& out);

  // The replays a windowed run keeps.
  static constexpr int kKeptReplays = 5;
  // Removes the oldest replays of a folder until room is left for a new one.
  static void MakeRoom(const std::filesystem::path& replaysDir);

 private:
  Engine& engine_;
  Kind kind_;
  bool asked_ = false;  // --record: kept wherever the run ends
  std::optional<std::filesystem::path> replaysDir_;
  std::unique_ptr<ReplayRecorder> recorder_;
  std::string error_;
};

}  // namespace ft::runner
