// Physics speed on a town-sized scene: 300 static boxes, 20 walking character controllers, 40
// triggers and the player's car driving a circle.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Engine.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace {

// Walks back and forth along x, turning every two seconds of game time, under a little gravity.
class BenchPacer : public ft::Component {
 public:
  float speed = 2.0f;
  void Update() override {
    ft::Engine& e = GetEngine();
    const float direction = static_cast<int>(e.Time() / 2.0) % 2 ? -1.0f : 1.0f;
    if (auto* c = Get<ft::CharacterController>())
      c->Move(ft::Vec3{direction * speed, -2.0f, 0.3f * direction} * e.DeltaTime());
  }
  static void Bind(ft::Binder<BenchPacer>& b) { b.Field("speed", &BenchPacer::speed); }
};
FT_REGISTER_COMPONENT(BenchPacer);

std::string TownScene() {
  std::string objects =
      R"({"name":"Ground","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[400,1,400]}]})";
  // Houses and walls on a 20 x 15 grid, streets between them.
  for (int i = 0; i < 300; ++i) {
    const float x = -95.0f + 10.0f * static_cast<float>(i % 20);
    const float z = -70.0f + 10.0f * static_cast<float>(i / 20);
    objects += R"(,{"name":"House)" + std::to_string(i) + R"(","position":[)" + std::to_string(x) +
               ",2," + std::to_string(z) +
               R"(],"components":[{"type":"BoxCollider","size":[5,4,5]}]})";
  }
  // Checkpoints and pick-ups along the streets.
  for (int i = 0; i < 40; ++i) {
    const float x = -90.0f + 10.0f * static_cast<float>(i % 20);
    const float z = -65.0f + 10.0f * static_cast<float>(i / 20) * 5.0f;
    objects += R"(,{"name":"Checkpoint)" + std::to_string(i) + R"(","position":[)" +
               std::to_string(x) + ",1," + std::to_string(z) +
               R"(],"components":[{"type":"BoxCollider","isTrigger":true,"size":[3,2,3]}]})";
  }
  for (int i = 0; i < 20; ++i) {
    const float x = -90.0f + 10.0f * static_cast<float>(i);
    objects += R"(,{"name":"Walker)" + std::to_string(i) + R"(","position":[)" + std::to_string(x) +
               R"(,0,-65],"components":[{"type":"CharacterController"},{"type":"BenchPacer"}]})";
  }
  objects += R"(,{"name":"Car","position":[0,0.6,80],"components":[
    {"type":"Rigidbody","mass":1200,"centerOfMass":[0,-0.4,0]},
    {"type":"BoxCollider","size":[1.8,1.0,4.0]},{"type":"CarController"}]})";
  return R"({"objects":[)" + objects + "]}";
}

struct Town {
  ft::Engine engine;
  Town() {
    if (!engine.LoadSceneFromText(TownScene())) std::abort();
    engine.GetInput().SetAxis(ft::input::kThrottle, 0.7f);
    engine.GetInput().SetAxis(ft::input::kSteer, 0.5f);
    for (int i = 0; i < 100; ++i) engine.Frame(0.02f);  // everyone under way
  }
};

// The physics world's fixed step alone: sync, simulate, write back, trigger tests.
void BM_PhysicsStepTown(benchmark::State& state) {
  Town town;
  ft::PhysicsWorld& world = *town.engine.FindSystem<ft::PhysicsWorld>();
  for (auto _ : state) world.FixedStep(ft::Engine::kFixedStep);
}
BENCHMARK(BM_PhysicsStepTown)->Unit(benchmark::kMicrosecond);

// A whole 0.02 s frame of the town: one fixed step and the 20 controller moves.
void BM_FrameTownWithMoves(benchmark::State& state) {
  Town town;
  for (auto _ : state) town.engine.Frame(ft::Engine::kFixedStep);
}
BENCHMARK(BM_FrameTownWithMoves)->Unit(benchmark::kMicrosecond);

// One character controller move along a street, walking and falling a little.
void BM_CharacterControllerMove(benchmark::State& state) {
  Town town;
  ft::CharacterController& walker =
      *town.engine.GetWorld().FindPath("Walker3")->Get<ft::CharacterController>();
  float direction = 1.0f;
  for (auto _ : state) {
    walker.Move(ft::Vec3{0.04f * direction, -0.04f, 0.0f});
    direction = -direction;
  }
}
BENCHMARK(BM_CharacterControllerMove)->Unit(benchmark::kMicrosecond);

}  // namespace
