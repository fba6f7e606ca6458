// The navigation mesh of "MainScene": building it (baked beside the scene, as it takes longer than
// a load may), loading the baked one as the scene loads, and a path across the town.
#include <benchmark/benchmark.h>

#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/navigation/Navigation.hpp"

namespace {

struct LoadedTown {
  ft::LogSink previous = ft::SetLogSink([](std::string_view) {});
  ft::Engine engine;
  bool loaded = engine.LoadSceneNow("MainScene");
  ~LoadedTown() { ft::SetLogSink(previous); }
};

void BM_NavMeshBuildMainScene(benchmark::State& state) {
  LoadedTown town;
  const ft::NavGeometry geometry = town.engine.FindSystem<ft::Navigation>()->Geometry();
  for (auto _ : state) {
    auto mesh = ft::NavMesh::Build(geometry, ft::Navigation::Walker());
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["triangles"] = static_cast<double>(geometry.triangles.size() / 3);
}
BENCHMARK(BM_NavMeshBuildMainScene)->Unit(benchmark::kMillisecond);

// What the scene load does instead: read the baked mesh and check it was baked from the colliders.
void BM_NavMeshLoadBakedMainScene(benchmark::State& state) {
  LoadedTown town;
  for (auto _ : state) {
    town.engine.FindSystem<ft::Navigation>()->SceneLoaded();
    benchmark::DoNotOptimize(ft::Navigation::MeshOf(town.engine));
  }
  if (!ft::Navigation::MeshOf(town.engine)) state.SkipWithError("no navigation mesh");
}
BENCHMARK(BM_NavMeshLoadBakedMainScene)->Unit(benchmark::kMillisecond);

void BM_NavMeshPathAcrossMainScene(benchmark::State& state) {
  LoadedTown town;
  const ft::NavMesh* mesh = ft::Navigation::MeshOf(town.engine);
  if (!mesh) {
    state.SkipWithError("no navigation mesh");
    return;
  }
  std::size_t corners = 0;
  for (auto _ : state) {
    const ft::NavMesh::Path path = mesh->FindPath({-80, 0, -80}, {80, 0, 80});
    corners = path.corners.size();
    benchmark::DoNotOptimize(corners);
  }
  state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_NavMeshPathAcrossMainScene)->Unit(benchmark::kMicrosecond);

}  // namespace
