#include "view/WindowedRun.hpp"

#include <cstdlib>
#include <iostream>

#include "platform/Engine.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/SettingsStoreOpener.hpp"
#include "platform/ads/SimulatedAdNetworks.hpp"
#include "runner/LogOutput.hpp"
#include "view/GameWindow.hpp"

namespace ft::view {

namespace {
constexpr int kFailed = 1;
constexpr int kBadInput = 2;
}  // namespace

bool WantsWindow(const runner::RunOptions& options) {
  if (options.headless || options.scenario || options.checkScenes) return false;
  return DisplayAvailable() || options.screenshot.has_value();
}

int RunWindowed(const runner::RunOptions& options, const std::filesystem::path& executable) {
  runner::LogOutput logOutput(options.logFile);
  if (!logOutput.Ok()) {
    std::cerr << "fieldtrip: " << logOutput.Error() << '\n';
    return kBadInput;
  }
  // A screenshot needs no screen: the offscreen driver draws it where there is no display.
  if (!DisplayAvailable()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const std::filesystem::path scenesDir =
      options.scenesDir ? *options.scenesDir : runner::DefaultScenesDir(executable);
  const std::string scene = options.scene.value_or(runner::kDefaultScene);

  WindowOptions window;
  window.fps = options.fps;
  window.screenshot = options.screenshot;
  if (options.frames)
    window.frames = *options.frames;
  else if (options.seconds)
    window.frames = runner::FramesFor(*options.seconds, 1.0f / float(options.fps));
  GameWindow game;
  if (const std::string error = game.Open(window); !error.empty()) {
    std::cerr << "fieldtrip: " << error << '\n';
    return kFailed;
  }
  std::unique_ptr<SettingsStore> store = SettingsStoreOpener::Open(
      options.dataDir ? *options.dataDir : SettingsStoreOpener::DefaultDataDir());
  if (options.freshData) store->DeleteAll();
  Engine engine(EngineConfig{scenesDir, store.get()});
  ads::SimulatedAdNetworks::Install(engine, options.adMode.value_or(runner::kDefaultAdMode));
  if (!engine.LoadSceneNow(scene)) {
    std::cerr << "fieldtrip: the first scene \"" << scene << "\" cannot be loaded from "
              << (scenesDir / (scene + ".json")).string() << '\n';
    return kFailed;
  }
  return game.Run(engine);
}

}  // namespace ft::view
