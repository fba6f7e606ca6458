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

// The command line wins over the scenario's header, which wins over the built-in default.
std::filesystem::path ScenesDirFor(const RunOptions& options, const Scenario* scenario,
                                   const std::filesystem::path& executable) {
  if (options.scenesDir) return *options.scenesDir;
  if (scenario && scenario->scenesDir) return *scenario->scenesDir;
  return DefaultScenesDir(executable);
}

}  // namespace

int RunHeadless(const RunOptions& options, const std::filesystem::path& executable) {
  LogOutput logOutput(options.logFile);
  if (!logOutput.Ok()) {
    std::cerr << "fieldtrip: " << logOutput.Error() << '\n';
    return kBadInput;
  }
  std::optional<Scenario> scenario;
  if (options.scenario) {
    ScenarioParser::Result parsed = ScenarioParser::Load(*options.scenario);
    if (!parsed.scenario) {
      std::cerr << parsed.error << '\n';
      return kBadInput;
    }
    scenario = std::move(parsed.scenario);
  }
  const std::filesystem::path scenesDir =
      ScenesDirFor(options, scenario ? &*scenario : nullptr, executable);
  std::error_code error;
  if (!std::filesystem::is_directory(scenesDir, error)) {
    std::cerr << "fieldtrip: no scenes folder " << scenesDir.string() << '\n';
    return kBadInput;
  }
  std::string scene = kDefaultScene;
  if (options.scene)
    scene = *options.scene;
  else if (scenario && scenario->startScene)
    scene = *scenario->startScene;

  std::unique_ptr<SettingsStore> store = SettingsStoreOpener::Open(
      options.dataDir ? *options.dataDir : SettingsStoreOpener::DefaultDataDir());
  if (options.freshData) store->DeleteAll();
  // Recorded only for a scenario's log expectations; a plain run keeps no lines.
  std::optional<LogRecorder> recorder;
  if (scenario) recorder.emplace();

  Engine engine(EngineConfig{scenesDir, store.get()});
  ads::SimulatedAdNetworks::Install(
      engine,
      options.adMode.value_or(scenario && scenario->adMode ? *scenario->adMode : kDefaultAdMode));
  if (!engine.LoadSceneNow(scene)) {
    std::cerr << "fieldtrip: the first scene \"" << scene << "\" cannot be loaded from "
              << (scenesDir / (scene + ".json")).string() << '\n';
    return kFailed;
  }
  FrameLoop loop(engine, options.frameSeconds);
  if (!scenario) {
    loop.Run(options.frames
                 ? *options.frames
                 : FramesFor(options.seconds.value_or(kDefaultRunSeconds), options.frameSeconds));
    return 0;
  }
  ScenarioPlayer player(engine, loop, *recorder);
  if (std::optional<std::string> failure = player.Play(*scenario)) {
    std::cerr << *failure << '\n';
    return kFailed;
  }
  std::cout << "scenario " << scenario->file.string() << ": passed (" << scenario->steps.size()
            << " steps, " << loop.FramesRun() << " frames)\n";
  return 0;
}

int RunSceneCheck(const RunOptions& options, const std::filesystem::path& executable) {
  const std::filesystem::path scenesDir = ScenesDirFor(options, nullptr, executable);
  return SceneCheck::Run(scenesDir, std::cout, std::cerr);
}

}  // namespace ft::runner
