#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/SettingsStoreOpener.hpp"
#include "runner/CommandLine.hpp"
#include "runner/Scenario.hpp"

namespace ft {
class Engine;
}  // namespace ft

namespace ft::runner {

// What a run uses once the command line, a scenario's header and the defaults are weighed:
// the command line wins over the header, which wins over the built-in default.
struct RunPlan {
  std::filesystem::path scenesDir;
  std::string scene = kDefaultScene;
  ads::AdMode adMode = kDefaultAdMode;
  float frameSeconds = kDefaultFrameSeconds;
  // A store in memory (a replay's recorded values, the play-tester's empty one): the run plays on
  // it and never opens the data folder.
  std::optional<std::map<std::string, std::int32_t>> memoryStore;
};

RunPlan PlanRun(const RunOptions& options, const Scenario* scenario,
                const std::filesystem::path& executable);

// What every run plays on, windowed or headless: the settings store (wiped for a fresh run,
// then given a scenario's stored values), the engine on it with the simulated ad networks,
// and the first scene loaded.
class GameSetup {
 public:
  GameSetup(const RunOptions& options, const RunPlan& plan, const Scenario* scenario);
  ~GameSetup();
  GameSetup(const GameSetup&) = delete;
  GameSetup& operator=(const GameSetup&) = delete;

  // Empty when the game is ready; otherwise what went wrong, for the player to read.
  const std::string& Error() const { return error_; }
  // The process's exit code for the error: 2 a bad scenes folder, 1 a first scene that fails
  // or another copy of the game running on the same saves.
  int ExitCode() const { return exitCode_; }
  Engine& GetEngine() { return *engine_; }
  // The store as the first scene found it, for a recording's start.
  const std::map<std::string, std::int32_t>& StartStore() const { return startStore_; }

 private:
  OpenedSettings settings_;
  std::unique_ptr<Engine> engine_;  // declared after the store it writes to, so gone first
  std::map<std::string, std::int32_t> startStore_;
  std::string error_;
  int exitCode_ = 0;
};

}  // namespace ft::runner
