/*
 * Settles what a run uses and then builds the game from it. PlanRun only weighs values and touches
 * nothing; the constructor acts on the plan in a fixed order: folder, store, stored values,
 * snapshot, engine, first scene. A missing folder, a refused store or a failed scene load sets the
 * error text and exit code and ends the setup there, so callers check Error() before they use the
 * engine.
 */
#include "runner/GameSetup.hpp"

#include <system_error>

#include "platform/Engine.hpp"
#include "platform/MemorySettingsStore.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/SettingsStoreOpener.hpp"
#include "platform/ads/SimulatedAdNetworks.hpp"

namespace ft::runner {

namespace {
constexpr int kFailed = 1;
constexpr int kBadInput = 2;
}  // namespace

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
  // An empty map still counts as present, and presence is what the constructor tests, so autoplay
  // gets a memory store with no values in it.
  if (options.autoplay) plan.memoryStore.emplace();
  if (options.frameSeconds)
    plan.frameSeconds = *options.frameSeconds;
  else if (scenario && scenario->frameSeconds)
    plan.frameSeconds = *scenario->frameSeconds;
  return plan;
}

GameSetup::GameSetup(const RunOptions& options, const RunPlan& plan, const Scenario* scenario) {
  std::error_code error;
  // With the error code passed in, a missing or unreadable path gives false here instead of
  // throwing.
  if (!std::filesystem::is_directory(plan.scenesDir, error)) {
    error_ = "no scenes folder " + plan.scenesDir.string();
    exitCode_ = kBadInput;
    return;
  }
  if (plan.memoryStore) {
    // A replay starts from the recorded values, the play-tester from none; neither writes back.
    settings_.store = std::make_unique<MemorySettingsStore>();
    for (const auto& [key, value] : *plan.memoryStore) settings_->SetInt(key, value);
  } else {
    settings_ = SettingsStoreOpener::Open(options.dataDir ? *options.dataDir
                                                          : SettingsStoreOpener::DefaultDataDir());
    if (!settings_.store) {
      error_ = settings_.refusal;
      exitCode_ = kFailed;
      return;
    }
    if (options.freshData) settings_->DeleteAll();
  }
  SettingsStore& store = *settings_.store;
  if (scenario)
    for (const auto& [key, value] : scenario->storedValues) store.SetInt(key, value);
  // Copied after the scenario's values are in and before the engine exists, so nothing the first
  // scene writes can reach the snapshot.
  startStore_ = store.Entries();
  engine_ = std::make_unique<Engine>(EngineConfig{plan.scenesDir, &store});
  ads::SimulatedAdNetworks::Install(*engine_, plan.adMode);
  if (!engine_->LoadSceneNow(plan.scene)) {
    error_ = "the first scene \"" + plan.scene + "\" cannot be loaded from " +
             (plan.scenesDir / (plan.scene + ".json")).string();
    exitCode_ = kFailed;
  }
}

GameSetup::~GameSetup() = default;

}  // namespace ft::runner
