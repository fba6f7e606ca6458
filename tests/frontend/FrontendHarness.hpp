#pragma once
// Plays the real front-end scenes with simulated ad networks that never fill (so no ad holds
// the game), at a fixed frame time, with the log captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/LogCapture.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/ads/SimulatedAdNetworks.hpp"
#include "platform/media/AudioSource.hpp"
#include "platform/ui/Button.hpp"

namespace fttest {

class FrontendHarness {
 public:
  explicit FrontendHarness(ft::EngineConfig config = {},
                           ft::ads::AdMode mode = ft::ads::AdMode::None)
      : engine(std::move(config)), ads(ft::ads::SimulatedAdNetworks::Install(engine, mode)) {}
  FrontendHarness(const FrontendHarness&) = delete;
  FrontendHarness& operator=(const FrontendHarness&) = delete;

  // Loads a scene and runs its first frame.
  void Open(const std::string& scene) {
    ASSERT_TRUE(engine.LoadSceneNow(scene)) << (log.empty() ? "" : log.back());
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(frameSeconds);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / frameSeconds + 0.5)); }

  ft::GameObject& Object(const std::string& path) {
    ft::GameObject* found = engine.GetWorld().FindPath(path);
    if (!found) ADD_FAILURE() << "no object " << path;
    return *found;
  }
  bool Active(const std::string& path) { return Object(path).ActiveSelf(); }
  // Presses a button as a finger would; fails the test when it cannot be pressed.
  void Press(const std::string& path) {
    ft::Button* button = Object(path).Get<ft::Button>();
    ASSERT_NE(button, nullptr) << path;
    EXPECT_TRUE(button->Press()) << path << " cannot be pressed";
  }
  int Clicks(const std::string& path, const std::string& clip) {
    return Object(path).Get<ft::AudioSource>()->CountOneShots(clip, 0.1f);
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  }
  std::int32_t Stored(std::string_view key) { return engine.Store().GetInt(key); }

  float frameSeconds = 1.0f / 60.0f;
  ft::Engine engine;
  ft::ads::SimulatedAdNetworks& ads;
  ft::LogCapture capture;
  std::vector<std::string>& log = capture.lines;

 private:
};

}  // namespace fttest
