/*
 * Carries one windowless run from options to exit code. Log output, scenario, plan, game and
 * recording are set up in that order, and a failure in one returns before the next is built. The
 * frame loop is then driven by a scenario, by autoplay or by a plain count of frames.
 * RunSceneCheck is separate and works on the scenes folder without building a game.
 */
#include "runner/HeadlessRunner.hpp"

#include <iostream>
#include <optional>

#include "platform/Engine.hpp"
#include "platform/LogCapture.hpp"
#include "runner/FrameLoop.hpp"
#include "runner/GameSetup.hpp"
#include "runner/LogOutput.hpp"
#include "runner/ReplaySession.hpp"
#include "runner/RunRecording.hpp"
#include "runner/ScenarioRun.hpp"
#include "runner/SceneCheck.hpp"

namespace ft::runner {

namespace {
constexpr int kBadInput = 2;
}  // namespace

int RunHeadless(const RunOptions& options, const std::filesystem::path& executable) {
  if (options.replay) return RunReplayHeadless(options, executable);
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
  // Created before the game so that it is in place while the first scene loads. It is engaged
  // exactly when scenario is, which the dereference in the PlayScenario call depends on.
  if (scenario) recorder.emplace(true);
  GameSetup game(options, plan, scenario ? &*scenario : nullptr);
  if (!game.Error().empty()) {
    std::cerr << "fieldtrip: " << game.Error() << '\n';
    return game.ExitCode();
  }
  Engine& engine = game.GetEngine();
  RunRecording recording(options, plan, game,
                         scenario ? RunRecording::Kind::Scenario : RunRecording::Kind::Plain);
  if (!recording.Error().empty()) {
    std::cerr << "fieldtrip: " << recording.Error() << '\n';
    return kBadInput;
  }
  FrameLoop loop(engine, plan.frameSeconds);
  int code = 0;
  if (scenario)
    code = PlayScenario(*scenario, engine, loop, *recorder, recording.Recorder());
  else if (options.autoplay)
    code = PlayAutoplay(engine, loop, kAutoplayReadingSeconds, std::cout);
  else
    RunFrames(options, loop, kDefaultRunSeconds);
  // A plain run leaves code at 0 and so finishes its recording as a success; a failed scenario or
  // autoplay passes false.
  recording.Finish(code == 0, std::cout);
  ReportStats(options, loop);
  return code;
}

int RunSceneCheck(const RunOptions& options, const std::filesystem::path& executable) {
  // Only the folder is taken from the plan, so a null scenario is enough and no store is opened.
  const std::filesystem::path scenesDir = PlanRun(options, nullptr, executable).scenesDir;
  if (options.bakeNavigation)
    return SceneCheck::Bake(scenesDir, *options.bakeNavigation, std::cout, std::cerr);
  return SceneCheck::Run(scenesDir, std::cout, std::cerr);
}

}  // namespace ft::runner
