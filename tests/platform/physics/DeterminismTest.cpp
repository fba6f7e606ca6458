/*
 * Runs one crowded scene twice in fresh engines and requires both traces to match bit for bit.
 * Each run feeds the same inputs and frame time and records positions and rotations of the moving
 * objects after every frame, with a trigger count at the end. Further checks make sure that enough
 * happened for the match to mean something.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "PhysicsScenes.hpp"

namespace fttest {
namespace {

// Crates tumbling onto a ramp, walkers crossing triggers and the car driving a curve: every
// transform, frame after frame, as raw bits.
constexpr const char* kBusyScene = R"({"objects":[
  {"name":"Ground","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[300,1,300]}]},
  {"name":"Ramp","position":[6,0,10],"rotation":[-20,30,0],"components":[
    {"type":"BoxCollider","size":[6,0.5,12]}]},
  {"name":"Crate1","position":[6,6,10],"rotation":[10,20,30],"components":[
    {"type":"Rigidbody","mass":5},{"type":"BoxCollider"}]},
  {"name":"Crate2","position":[6.3,8,10.4],"components":[
    {"type":"Rigidbody","mass":2},{"type":"SphereCollider"}]},
  {"name":"Gate","position":[-4,1,6],"components":[
    {"type":"BoxCollider","isTrigger":true,"size":[4,2,1]},{"type":"TriggerProbe","label":"gate"}]},
  {"name":"WalkerA","position":[-4,0,0],"components":[
    {"type":"CharacterController"},{"type":"Walker","velocity":[0.3,0,2.5]}]},
  {"name":"WalkerB","position":[-5,0,12],"components":[
    {"type":"CharacterController"},{"type":"Walker","velocity":[0.5,0,-3]}]},
  {"name":"Car","position":[10,0.6,-10],"components":[
    {"type":"Rigidbody","mass":1200,"centerOfMass":[0,-0.4,0]},
    {"type":"BoxCollider","size":[1.8,1.0,4.0]},{"type":"CarController"}]}]})";

std::vector<float> RunBusyScene() {
  // The event log outlives an engine, so without clearing it the second run would also count the
  // first run's events and the traces would differ.
  Events().clear();
  ft::Engine engine;
  EXPECT_TRUE(engine.LoadSceneFromText(kBusyScene));
  engine.GetInput().SetAxis(ft::input::kThrottle, 0.8f);
  engine.GetInput().SetAxis(ft::input::kSteer, 0.4f);
  std::vector<float> trace;
  for (int frame = 0; frame < 400; ++frame) {
    engine.Frame(1.0f / 60);
    // The order of names fixes the layout that the test indexes: five objects of seven floats make
    // 35 values per frame.
    for (const char* name : {"Crate1", "Crate2", "WalkerA", "WalkerB", "Car"}) {
      const ft::Transform& t = engine.GetWorld().FindPath(name)->transform();
      const ft::Vec3 p = t.Position();
      const ft::Quat q = t.Rotation();
      trace.insert(trace.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
  }
  trace.push_back(static_cast<float>(CountEvents("gate", "Enter")));
  return trace;
}

TEST(DeterminismTest, SameSceneInputsAndFrameTimeGiveTheSameTransformsBitForBit) {
  const std::vector<float> first = RunBusyScene();
  const std::vector<float> second = RunBusyScene();
  ASSERT_EQ(first.size(), second.size());
  // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 count as different.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // The run did something worth comparing: the walkers crossed the gate, the car drove.
  EXPECT_GE(first.back(), 2.0f);
  // The car is object 4 and z is value 2 of its seven, so frame 1 reads index (1 * 5 + 4) * 7 + 2
  // = 65.
  auto carZ = [&](int frame) { return first[static_cast<std::size_t>((frame * 5 + 4) * 7 + 2)]; };
  float farthest = 0.0f;
  for (int frame = 0; frame < 400; ++frame)
    farthest = std::max(farthest, std::abs(carZ(frame) - carZ(0)));
  EXPECT_GT(farthest, 5.0f);
}

}  // namespace
}  // namespace fttest
