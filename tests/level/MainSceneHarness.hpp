#pragma once
// Plays the real "MainScene" at a fixed frame time of 1/64 s, so delays of whole seconds land
// on exact frames, and captures the log.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.hpp"
#include "actors/CarInteraction.hpp"
#include "actors/PlayerActive.hpp"
#include "level/GameManager.hpp"
#include "platform/Engine.hpp"
#include "platform/LogCapture.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"

namespace fttest {

inline constexpr float kFrame = 1.0f / 64.0f;
inline constexpr int kFramesPerSecond = 64;

// A scenes folder with "MainScene" and stand-ins for the scenes it leaves to, so a test can see
// which one was loaded and that the level's scene is gone. One fresh folder a test program,
// removed at its end: a folder named by the process id alone outlived its run, and a later run
// of another checkout with that id found its links to the first checkout's scenes.
inline ft::EngineConfig WithExitScenes() {
  static const TempDir folder;
  const std::filesystem::path& dir = folder.Path();
  const std::filesystem::path scenes = FIELDTRIP_SOURCE_DIR "/scenes";
  for (const char* entry : {"MainScene.json", "town", "levels", "prefabs"})
    if (!std::filesystem::exists(dir / entry))
      std::filesystem::create_symlink(scenes / entry, dir / entry);
  for (const char* name : {"LevelSelector", "MainMenu"})
    std::ofstream(dir / (std::string(name) + ".json")) << R"({"objects":[{"name":"Stand-in"}]})";
  ft::EngineConfig config;
  config.scenesDir = dir;
  return config;
}

class MainSceneHarness {
 public:
  // Loads "MainScene" with "Level" stored (none when level is null) and runs its first frame.
  explicit MainSceneHarness(std::optional<std::int32_t> level, std::int32_t totalMoney = 0,
                            ft::EngineConfig config = {})
      : engine(std::move(config)) {
    if (level) engine.Store().SetInt(ft::store_key::kLevel, *level);
    engine.Store().SetInt(ft::store_key::kTotalMoney, totalMoney);
    loaded = engine.LoadSceneNow("MainScene");
    if (loaded) Frames(1);
  }
  MainSceneHarness(const MainSceneHarness&) = delete;
  MainSceneHarness& operator=(const MainSceneHarness&) = delete;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * kFramesPerSecond + 0.5)); }

  ft::GameObject& Object(const std::string& path) {
    ft::GameObject* found = engine.GetWorld().FindPath(path);
    if (!found) ADD_FAILURE() << "no object " << path;
    return *found;
  }
  bool Active(const std::string& path) { return Object(path).ActiveSelf(); }
  GameManager& Gm() { return *Object("GameController").Get<GameManager>(); }
  ft::GameObject& Player() { return *Gm().Player; }
  ft::GameObject& Car() { return *Gm().PlayerVehicle; }
  std::int32_t Store(std::string_view key) { return engine.Store().GetInt(key); }
  int Count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : log) n += l == line ? 1 : 0;
    return n;
  }
  // Plays the opening shot and confirms the info box.
  void ConfirmInfoBox() {
    Seconds(Gm().CutSceneNo[static_cast<std::size_t>(Gm().ID)].TimeOfScene);
    Gm().InfoOK();
  }

  ft::Engine engine;
  ft::LogCapture capture;
  std::vector<std::string>& log = capture.lines;
  bool loaded = false;

 private:
};

}  // namespace fttest
