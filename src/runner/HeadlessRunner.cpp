#include "runner/HeadlessRunner.hpp"

#include <iostream>
#include <optional>

#include "platform/Engine.hpp"
#include "platform/LogCapture.hpp"
#include "runner/FrameLoop.hpp"
#include "runner/GameSetup.hpp"
#include "runner/LogOutput.hpp"
#include "runner/ScenarioParser.hpp"
#include "runner/ScenarioPlayer.hpp"
#include "runner/SceneCheck.hpp"

namespace ft::runner {

namespace {

constexpr int kFailed = 1;
constexpr int kBadInput = 2;

// Reads the scenario named on the command line, if any; false (reported) when it is bad.
bool ReadScenario(const RunOptions& options, std::optional<Scenario>& scenario) {
  if (!options.scenario) return true;
  ScenarioParser::Result parsed = ScenarioParser::Load(*options.scenario);
  if (!parsed.scenario) {
    std::cerr << parsed.error << '\n';
    return false;
  }
  scenario = std::move(parsed.scenario);
  return true;
}

int PlayScenario(const Scenario& scenario, Engine& engine, FrameLoop& loop,
                 const LogCapture& recorder) {
  ScenarioPlayer player(engine, loop, recorder);
  if (std::optional<std::string> failure = player.Play(scenario)) {
    std::cerr << *failure << '\n';
    return kFailed;
  }
  std::cout << "scenario " << scenario.file.string() << ": passed (" << scenario.steps.size()
            << " steps, " << loop.FramesRun() << " frames)\n";
  return 0;
}

int RunFrames(const RunOptions& options, FrameLoop& loop) {
  loop.Run(options.frames
               ? *options.frames
               : FramesFor(options.seconds.value_or(kDefaultRunSeconds), loop.FrameSeconds()));
  return 0;
}

}  // namespace

int RunHeadless(const RunOptions& options, const std::filesystem::path& executable) {
  LogOutput logOutput(options.logFile);
  if (!logOutput.Ok()) {
    std::cerr << "fieldtrip: " << logOutput.Error() << '\n';
    return kBadInput;
  }
  std::optional<Scenario> scenario;
  if (!ReadScenario(options, scenario)) return kBadInput;
  const RunPlan plan = PlanRun(options, scenario ? &*scenario : nullptr, executable);
  // Recorded only for a scenario's log expectations; a plain run keeps no lines.
  std::optional<LogCapture> recorder;
  if (scenario) recorder.emplace(true);
  GameSetup game(options, plan, scenario ? &*scenario : nullptr);
  if (!game.Error().empty()) {
    std::cerr << "fieldtrip: " << game.Error() << '\n';
    return game.ExitCode();
  }
  Engine& engine = game.GetEngine();
  FrameLoop loop(engine, plan.frameSeconds);
  return scenario ? PlayScenario(*scenario, engine, loop, *recorder) : RunFrames(options, loop);
}

int RunSceneCheck(const RunOptions& options, const std::filesystem::path& executable) {
  return SceneCheck::Run(PlanRun(options, nullptr, executable).scenesDir, std::cout, std::cerr);
}

}  // namespace ft::runner
