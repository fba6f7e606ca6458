#include "runner/HeadlessRunner.hpp"

#include <iostream>
#include <memory>
#include <optional>

#include "platform/Engine.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/SettingsStoreOpener.hpp"
#include "platform/ads/SimulatedAdNetworks.hpp"
#include "runner/FrameLoop.hpp"
#include "runner/LogOutput.hpp"
#include "runner/LogRecorder.hpp"
#include "runner/ScenarioParser.hpp"
#include "runner/ScenarioPlayer.hpp"
#include "runner/SceneCheck.hpp"

namespace ft::runner {

namespace {

constexpr int kFailed = 1;
constexpr int kBadInput = 2;

// What a run uses once the command line, the scenario's header and the defaults are weighed:
// the command line wins over the header, which wins over the built-in default.
struct RunPlan {
  std::filesystem::path scenesDir;
  std::string scene = kDefaultScene;
  ads::AdMode adMode = kDefaultAdMode;
};

RunPlan PlanRun(const RunOptions& options, const Scenario* scenario,
                const std::filesystem::path& executable) {
  RunPlan plan;
  plan.scenesDir = options.scenesDir                 ? *options.scenesDir
                   : scenario && scenario->scenesDir ? *scenario->scenesDir
                                                     : DefaultScenesDir(executable);
  if (options.scene)
    plan.scene = *options.scene;
  else if (scenario && scenario->startScene)
    plan.scene = *scenario->startScene;
  if (options.adMode)
    plan.adMode = *options.adMode;
  else if (scenario && scenario->adMode)
    plan.adMode = *scenario->adMode;
  return plan;
}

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
                 const LogRecorder& recorder) {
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
               : FramesFor(options.seconds.value_or(kDefaultRunSeconds), options.frameSeconds));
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
  std::error_code error;
  if (!std::filesystem::is_directory(plan.scenesDir, error)) {
    std::cerr << "fieldtrip: no scenes folder " << plan.scenesDir.string() << '\n';
    return kBadInput;
  }

  std::unique_ptr<SettingsStore> store = SettingsStoreOpener::Open(
      options.dataDir ? *options.dataDir : SettingsStoreOpener::DefaultDataDir());
  if (options.freshData) store->DeleteAll();
  if (scenario)
    for (const auto& [key, value] : scenario->storedValues) store->SetInt(key, value);
  // Recorded only for a scenario's log expectations; a plain run keeps no lines.
  std::optional<LogRecorder> recorder;
  if (scenario) recorder.emplace();

  Engine engine(EngineConfig{plan.scenesDir, store.get()});
  ads::SimulatedAdNetworks::Install(engine, plan.adMode);
  if (!engine.LoadSceneNow(plan.scene)) {
    std::cerr << "fieldtrip: the first scene \"" << plan.scene << "\" cannot be loaded from "
              << (plan.scenesDir / (plan.scene + ".json")).string() << '\n';
    return kFailed;
  }
  FrameLoop loop(engine, options.frameSeconds);
  return scenario ? PlayScenario(*scenario, engine, loop, *recorder) : RunFrames(options, loop);
}

int RunSceneCheck(const RunOptions& options, const std::filesystem::path& executable) {
  return SceneCheck::Run(PlanRun(options, nullptr, executable).scenesDir, std::cout, std::cerr);
}

}  // namespace ft::runner
