#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <memory>

#include "platform/Engine.hpp"
#include "platform/Input.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/media/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "view/GameView.hpp"
#include "view/GameWindow.hpp"
#include "view/InputRouter.hpp"

// Frames of the game drawn in a 1280x720 window (run under Xvfb, or SDL_VIDEODRIVER=offscreen):
// level 0 while driving, and the time from start to the first frame of the main menu.
namespace {

using ft::Engine;
using ft::view::GameWindow;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrame = 1.0f / 60;

std::unique_ptr<GameWindow> OpenWindow(benchmark::State& state) {
  auto window = std::make_unique<GameWindow>();
  ft::view::WindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.sound = false;
  if (const std::string error = window->Open(options); !error.empty()) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  return window;
}

// Plays level 0 up to its info box, confirms it (which seats the player in the car) and
// drives off with the throttle held.
bool StartDriving(Engine& engine) {
  engine.Store().SetInt(ft::store_key::kLevel, 0);
  if (!engine.LoadSceneNow("MainScene")) return false;
  const std::string task = "Kids are ready for the School picnic! Take your Car to the School...";
  for (int i = 0; i < 600; ++i) {
    for (ft::Text* t : engine.GetWorld().FindAll<ft::Text>()) {
      if (t->text != task) continue;
      const std::string box = t->gameObject().Parent()->Path();
      for (ft::Button* b : engine.GetWorld().FindAll<ft::Button>())
        if (b->gameObject().Path().rfind(box, 0) == 0 && b->Press()) {
          engine.GetInput().SetAxis(ft::input::kThrottle, 1.0f);
          for (int k = 0; k < 180; ++k) engine.Frame(kFrame);
          return true;
        }
    }
    engine.Frame(kFrame);
  }
  return false;
}

void BM_Level0DrivingFrame(benchmark::State& state) {
  std::unique_ptr<GameWindow> window = OpenWindow(state);
  if (!window) return;
  Engine engine;
  if (!StartDriving(engine)) {
    state.SkipWithError("level 0 did not reach driving");
    return;
  }
  ft::view::InputRouter input;
  double seconds = 0.0;
  std::uint8_t pixel[4];
  for (auto _ : state) {
    engine.Frame(kFrame);
    seconds += kFrame;
    window->View().AfterFrame(engine, true, seconds);
    window->View().Render(engine, kWidth, kHeight, input, seconds);
    // Waits for the frame to be drawn, as the swap would.
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  }
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["objects"] = double(window->View().LastDrawList().SolidCount());
  state.counters["drawCalls"] = window->View().LastDrawCalls();
}
BENCHMARK(BM_Level0DrivingFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

void BM_StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<GameWindow> window = OpenWindow(state);
    if (!window) return;
    Engine engine;
    engine.LoadSceneNow("MainMenu");
    engine.Frame(kFrame);
    ft::view::InputRouter input;
    window->View().AfterFrame(engine, true, kFrame);
    window->View().Render(engine, kWidth, kHeight, input, kFrame);
    std::uint8_t pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
