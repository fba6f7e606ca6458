#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "runner/CommandLine.hpp"
#include "runner/ReplayTape.hpp"

namespace ft {
class Engine;
}

namespace ft::runner {

class GameSetup;
class ReplayPlayer;

// A replay ready to play, headless or in a window: the recorded start (scene, ad mode, and the
// store in memory, so the player's own progress is never touched) with the recorded input in
// place of the writers'.
class ReplaySession {
 public:
  ReplaySession(const RunOptions& options, const std::filesystem::path& executable);
  ~ReplaySession();
  ReplaySession(const ReplaySession&) = delete;
  ReplaySession& operator=(const ReplaySession&) = delete;

  // Empty when ready, else what went wrong, with the process's exit code for it.
  const std::string& Error() const { return error_; }
  int ExitCode() const { return exitCode_; }
  Engine& GetEngine();
  // The frames to run: all of them, or up to the moment of --screenshot-at.
  std::int64_t Frames() const { return frames_; }

  // After the frames: takes the steps after the last one and prints the end state, and whether
  // it is the recorded one. Exit code: 0 the same (or nothing recorded to compare), 1 not.
  int Finish(std::ostream& out);

 private:
  std::filesystem::path file_;
  std::filesystem::path scenesDir_;
  std::optional<ReplayTape> tape_;
  std::unique_ptr<GameSetup> setup_;
  std::unique_ptr<ReplayPlayer> player_;
  std::int64_t frames_ = 0;
  std::string error_;
  int exitCode_ = 0;
};

// Plays --replay FILE headless. Exit code as ReplaySession::Finish, 2 for a bad file.
int RunReplayHeadless(const RunOptions& options, const std::filesystem::path& executable);

}  // namespace ft::runner
