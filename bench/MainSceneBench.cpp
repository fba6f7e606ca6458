// Loading "MainScene", and one frame of it in play: game logic and physics on one core, driving
// and walking.
#include <benchmark/benchmark.h>

#include "actors/CarInteraction.hpp"
#include "level/GameManager.hpp"
#include "platform/Engine.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void RunFrames(ft::Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.Frame(kFrame);
}

// Starts `level`, confirms its info box and lets the car switch finish.
void StartPlaying(ft::Engine& engine, std::int32_t level) {
  engine.Store().SetInt(ft::store_key::kLevel, level);
  if (!engine.LoadSceneNow("MainScene")) return;
  RunFrames(engine, 1);
  GameManager* gm = engine.GetWorld().FindFirst<GameManager>();
  RunFrames(engine, 200);
  gm->InfoOK();
  RunFrames(engine, 150);
}

void PlayFrames(benchmark::State& state, std::int32_t level, std::string_view axis) {
  const ft::LogSink previous = ft::SetLogSink([](std::string_view) {});
  ft::Engine engine;
  StartPlaying(engine, level);
  engine.GetInput().SetAxis(axis, 0.6f);
  for (auto _ : state) engine.Frame(kFrame);
  ft::SetLogSink(previous);
}

void BM_MainSceneFrameDriving(benchmark::State& state) {
  PlayFrames(state, 0, ft::input::kThrottle);
}
BENCHMARK(BM_MainSceneFrameDriving)->Unit(benchmark::kMicrosecond);

void BM_MainSceneFrameWalking(benchmark::State& state) {
  PlayFrames(state, 3, ft::input::kVertical);
}
BENCHMARK(BM_MainSceneFrameWalking)->Unit(benchmark::kMicrosecond);

// Walking through the park with the arrow finding its way round the picnic hedges.
void BM_MainSceneFrameLevel5(benchmark::State& state) {
  PlayFrames(state, 5, ft::input::kVertical);
}
BENCHMARK(BM_MainSceneFrameLevel5)->Unit(benchmark::kMicrosecond);

// The heaviest level: the rain, the runaway child, the walking kids and a parked car.
void BM_MainSceneFrameLevel6(benchmark::State& state) {
  PlayFrames(state, 6, ft::input::kVertical);
}
BENCHMARK(BM_MainSceneFrameLevel6)->Unit(benchmark::kMicrosecond);

// The whole town and level 0 from their files, as the game loads them.
void BM_MainSceneLoad(benchmark::State& state) {
  const ft::LogSink previous = ft::SetLogSink([](std::string_view) {});
  ft::Engine engine;
  for (auto _ : state)
    if (!engine.LoadSceneNow("MainScene")) state.SkipWithError("MainScene does not load");
  state.counters["objects"] = static_cast<double>(engine.GetWorld().ObjectCount());
  ft::SetLogSink(previous);
}
BENCHMARK(BM_MainSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
