// Frame, delayed-call and scene-load costs of the engine core, on one core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Engine.hpp"

namespace {

// Times the engine by driving frames, delayed calls and scene loads through three small registered
// components. An empty update leaves the per-component cost of a frame, a follower adds transform
// work, and a callee counts its calls so that a lost one shows. The load benchmarks write
// generated JSON to disk that names the follower and its fields as text, so the registered type
// and the names given in its `Bind` must stay in step with that JSON.
class BenchEmpty : public ft::Component {
 public:
  void Update() override {}
  static void Bind(ft::Binder<BenchEmpty>&) {}
};
FT_REGISTER_COMPONENT(BenchEmpty);

// Walks towards its target the way the game's chasers do.
class BenchFollower : public ft::Component {
 public:
  ft::ObjectRef target;
  float speed = 3.0f;
  float stopDistance = 0.5f;
  void Update() override {
    if (!target) return;
    ft::Transform& t = transform();
    const ft::Vec3 goal = target->transform().Position();
    if (glm::distance(t.Position(), goal) <= stopDistance) return;
    // Turning comes first because the step follows `Forward()`. At the default speed a 1/60 s
    // frame moves 0.05 units, well under `stopDistance`, so a follower cannot step past its goal.
    t.LookAt(goal);
    t.SetPosition(t.Position() + t.Forward() * (speed * GetEngine().DeltaTime()));
  }
  static void Bind(ft::Binder<BenchFollower>& b) {
    b.Field("target", &BenchFollower::target)
        .Field("speed", &BenchFollower::speed)
        .Field("stopDistance", &BenchFollower::stopDistance);
  }
};
FT_REGISTER_COMPONENT(BenchFollower);

class BenchCallee : public ft::Component {
 public:
  std::int64_t calls = 0;
  void Hit() { ++calls; }
  static void Bind(ft::Binder<BenchCallee>& b) { b.Operation("Hit", &BenchCallee::Hit); }
};
FT_REGISTER_COMPONENT(BenchCallee);

constexpr float kFrame = 1.0f / 60;

void BM_FrameEmptyUpdates(benchmark::State& state) {
  ft::Engine engine;
  for (int i = 0; i < 1000; ++i)
    engine.GetWorld().CreateObject("O" + std::to_string(i)).Add<BenchEmpty>();
  // One untimed frame, so that whatever the first frame does for new objects stays out of the
  // measurement.
  engine.Frame(kFrame);
  for (auto _ : state) engine.Frame(kFrame);
  state.SetLabel("1000 objects");
}
BENCHMARK(BM_FrameEmptyUpdates);

void BM_FrameFollowers(benchmark::State& state) {
  ft::Engine engine;
  ft::World& world = engine.GetWorld();
  ft::GameObject& player = world.CreateObject("Player");
  for (int i = 0; i < 1000; ++i) {
    ft::GameObject& o = world.CreateObject("F" + std::to_string(i));
    // A grid 40 wide and 25 deep: follower 999 stands at x = 78, z = 53.
    o.transform().SetLocalPosition({float(i % 40) * 2.0f, 0.0f, float(i / 40) * 2.0f + 5.0f});
    BenchFollower& f = o.Add<BenchFollower>();
    f.target = ft::ObjectRef(&player);
  }
  engine.Frame(kFrame);
  int frame = 0;
  for (auto _ : state) {
    // The player circles so the followers keep turning and never all arrive.
    const float a = float(++frame) * 0.05f;
    // At radius 30 and 0.05 radians a frame the player covers about 1.5 units, thirty times a
    // follower's step.
    player.transform().SetLocalPosition({std::cos(a) * 30.0f, 0.0f, std::sin(a) * 30.0f});
    engine.Frame(kFrame);
  }
  state.SetLabel("1000 followers");
}
BENCHMARK(BM_FrameFollowers);

// From request to run: 10,000 calls with delays spread over 2 s, run by 2 s of frames.
void BM_DelayedCalls(benchmark::State& state) {
  constexpr int kCalls = 10000;
  ft::Engine engine;
  BenchCallee& callee = engine.GetWorld().CreateObject("Callee").Add<BenchCallee>();
  engine.Frame(kFrame);
  // Delays in a scrambled order (a fixed multiplicative permutation of 0..kCalls-1), as many
  // behaviours asking at once would give.
  std::vector<float> delays(kCalls);
  // 7919 shares no factor with 10,000, so each delay occurs exactly once: i = 1 gives 1.5838 s, i
  // = 2 wraps to 5838 and gives 1.1676 s.
  for (int i = 0; i < kCalls; ++i) delays[i] = 2.0f * float((i * 7919) % kCalls) / kCalls;
  for (auto _ : state) {
    // All requests are queued before a frame runs, so the scheduler starts each round with the
    // full 10,000 pending.
    for (float delay : delays) callee.Invoke("Hit", delay);
    while (engine.GetScheduler().Pending() > 0) engine.Frame(kFrame);
  }
  // `calls` is not reset between rounds, so it is compared with the total over all iterations.
  if (callee.calls != std::int64_t{kCalls} * state.iterations()) state.SkipWithError("lost calls");
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_DelayedCalls)->Unit(benchmark::kMillisecond);

// A scene of `count` objects in an 8-way tree `depth` levels below its root, each with a
// transform and one component.
std::string GeneratedScene(int count, int depth) {
  std::string out;
  int made = 0;
  // A lambda cannot name itself, so it receives itself as `self` to recurse.
  auto object = [&](auto& self, int depthLeft) -> void {
    const int index = made++;
    out +=
        R"({"name":"N)" + std::to_string(index) + R"(","position":[1,2,3],"rotation":[0,)" +
        std::to_string(index % 360) +
        R"(,0],"scale":[1,1,1],"components":[{"type":"BenchFollower","speed":2.5,"stopDistance":1}])";
    // Children are filled depth first until `count` is reached, so the tree is lopsided: with 5000
    // objects and depth 5, the root's first child heads 4681 of them and the second the remaining
    // 318.
    if (depthLeft > 0 && made < count) {
      out += R"(,"children":[)";
      for (int c = 0; c < 8 && made < count; ++c) {
        if (c) out += ',';
        self(self, depthLeft - 1);
      }
      out += ']';
    }
    out += '}';
  };
  out += R"({"objects":[)";
  object(object, depth);
  out += "]}";
  // Depth 5 holds at most 37,449 objects, which is why 50,000 need depth 6.
  if (made != count) throw std::runtime_error("tree too small");
  return out;
}

void LoadGenerated(benchmark::State& state, int count, int depth) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "fieldtrip-enginebench" / "scenes";
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // engine reads it.
  std::ofstream(dir / "Generated.json") << GeneratedScene(count, depth);
  std::ofstream(dir / "Empty.json") << R"({"objects":[]})";
  ft::Engine engine(ft::EngineConfig{dir, nullptr});
  for (auto _ : state) {
    if (!engine.LoadSceneNow("Generated")) state.SkipWithError("scene rejected");
    state.PauseTiming();
    // Untimed, so that later rounds start from the empty scene and not from the previous large
    // one.
    engine.LoadSceneNow("Empty");
    state.ResumeTiming();
  }
  state.SetLabel(std::to_string(count) + " objects, 8-way tree");
}

void BM_LoadScene5000(benchmark::State& state) {
  LoadGenerated(state, 5000, 5);
}
BENCHMARK(BM_LoadScene5000)->Unit(benchmark::kMillisecond);

void BM_LoadScene50000(benchmark::State& state) {
  LoadGenerated(state, 50000, 6);
}
BENCHMARK(BM_LoadScene50000)->Unit(benchmark::kMillisecond);

}  // namespace
