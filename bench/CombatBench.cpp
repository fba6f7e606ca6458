// A frame of level 4 in play while 20 scorpions close in on the player from every side and bite.
#include <benchmark/benchmark.h>

#include <cmath>

#include "actors/PlayerFind.hpp"
#include "actors/PlayerHealthBehaviour.hpp"
#include "level/GameManager.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kChasers = 20;

void Level4FrameWithTwentyChasers(benchmark::State& state) {
  const ft::LogSink previous = ft::SetLogSink([](std::string_view) {});
  ft::Engine engine;
  engine.Store().SetInt(ft::store_key::kLevel, 4);
  if (!engine.LoadSceneNow("MainScene")) {
    state.SkipWithError("MainScene does not load");
    return;
  }
  engine.Frame(kFrame);
  GameManager& gm = *engine.GetWorld().FindFirst<GameManager>();
  // The opening shot, then the info box is confirmed.
  for (int i = 0; i < 200; ++i) engine.Frame(kFrame);
  gm.InfoOK();

  ft::GameObject& player = *gm.Player;
  // The bites are measured, the player's death is not.
  player.Get<PlayerHealthBehaviour>()->health = 1e9f;
  const std::vector<PlayerFind*> authored = engine.GetWorld().FindAll<PlayerFind>();
  const ft::GameObject& scorpion = authored.front()->gameObject();
  const ft::Vec3 centre = player.transform().Position();
  for (int i = static_cast<int>(authored.size()); i < kChasers; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kChasers;
    const float radius = 3.0f + static_cast<float>(i % 4) * 2.0f;
    const ft::Vec3 at = centre + ft::Vec3{std::cos(angle) * radius, 0.0f, std::sin(angle) * radius};
    engine.Instantiate(scorpion, at, scorpion.transform().Rotation());
  }
  if (engine.GetWorld().FindAll<PlayerFind>().size() != kChasers) {
    state.SkipWithError("the level does not hold the chasers asked for");
    return;
  }
  // Let them arrive: the measured frames are the steady fight.
  for (int i = 0; i < 300; ++i) engine.Frame(kFrame);

  for (auto _ : state) engine.Frame(kFrame);
  state.counters["chasers"] = static_cast<double>(engine.GetWorld().FindAll<PlayerFind>().size());
  ft::SetLogSink(previous);
}
BENCHMARK(Level4FrameWithTwentyChasers)->Unit(benchmark::kMicrosecond);

}  // namespace
