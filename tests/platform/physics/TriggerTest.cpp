#include <gtest/gtest.h>

#include "PhysicsScenes.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace fttest {
namespace {

class TriggerTest : public EngineTest {
 protected:
  // A gate trigger across the path of a player walking along +z at `speed`.
  void LoadGate(float speed, float startZ = 0.0f) {
    Load(R"({"objects":[)" + GroundObject() + R"(,
      {"name":"Gate","position":[0,1,5],"components":[
        {"type":"BoxCollider","isTrigger":true,"size":[4,2,1]},
        {"type":"TriggerProbe","label":"gate"}]},
      {"name":"Player","position":[0,0,)" +
         std::to_string(startZ) + R"(],"components":[
        {"type":"CharacterController"},
        {"type":"Walker","velocity":[0,0,)" +
         std::to_string(speed) + R"(]},
        {"type":"TriggerProbe","label":"player"}]}]})");
  }
};

TEST_F(TriggerTest, WalkingThroughAGateEntersStaysAndExitsOnBothSides) {
  LoadGate(3.0f);
  Frames(180);
  // The capsule (radius 0.4) is inside while its centre is within 4.1..5.9: 0.6 s of steps.
  for (const char* side : {"gate", "player"}) {
    EXPECT_EQ(CountEvents(side, "Enter"), 1) << side;
    EXPECT_EQ(CountEvents(side, "Exit"), 1) << side;
    EXPECT_NEAR(CountEvents(side, "Stay"), 30, 3) << side;
  }
  EXPECT_EQ(CountEvents("gate", "Stay"), CountEvents("player", "Stay"));
  // Each side hears of the other's collider; enter comes first and exit last.
  const std::vector<std::string> gate = [] {
    std::vector<std::string> out;
    for (const std::string& e : Events())
      if (e.rfind("gate:", 0) == 0) out.push_back(e);
    return out;
  }();
  ASSERT_FALSE(gate.empty());
  EXPECT_EQ(gate.front(), "gate:Enter:Player/CapsuleCollider");
  EXPECT_EQ(gate.back(), "gate:Exit:Player/CapsuleCollider");
  EXPECT_NE(std::find(Events().begin(), Events().end(), "player:Enter:Gate/BoxCollider"),
            Events().end());
}

// A walker crossing a trigger of another shape at 3 m/s along z through x = 0 is inside while
// its capsule (radius 0.4) overlaps it.
struct CrossingCase {
  const char* name;
  const char* trigger;  // the trigger's object fields and collider, centred at (0, 1, 5)
  float insideMetres;   // the stretch of the walk along which the capsule overlaps it
};

class TriggerCrossingTest : public TriggerTest,
                            public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(TriggerCrossingTest, InsideExactlyWhileTheCapsuleOverlapsTheShape) {
  Load(R"({"objects":[)" + GroundObject() + R"(,
    {"name":"Zone","position":[0,1,5],)" +
       std::string(GetParam().trigger) + R"(},
    {"name":"Player","components":[
      {"type":"CharacterController"},{"type":"Walker","velocity":[0,0,3]}]}]})");
  Frames(180);
  EXPECT_EQ(CountEvents("zone", "Enter"), 1);
  EXPECT_EQ(CountEvents("zone", "Exit"), 1);
  EXPECT_NEAR(CountEvents("zone", "Stay"), GetParam().insideMetres / 3.0f / 0.02f, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerCrossingTest,
    ::testing::Values(
        // Within 1 + 0.4 m of the sphere's centre.
        CrossingCase{"Sphere", R"("components":[
          {"type":"SphereCollider","isTrigger":true,"radius":1},
          {"type":"TriggerProbe","label":"zone"}])",
                     2.8f},
        // A 4 x 1 m gate turned by 45 degrees: the walk meets its long faces 0.5 m from its
        // middle line, at 0.5 + 0.4 m from it, 0.9 * sqrt(2) m either side of the centre.
        CrossingCase{"TurnedBox", R"("rotation":[0,45,0],"components":[
          {"type":"BoxCollider","isTrigger":true,"size":[4,2,1]},
          {"type":"TriggerProbe","label":"zone"}])",
                     2.0f * 0.9f * 1.41421f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, NothingIsDispatchedAtTimeScaleZero) {
  LoadGate(0.0f, 5.0f);
  engine.SetTimeScale(0.0f);
  Frames(30);
  EXPECT_TRUE(Events().empty());
  engine.SetTimeScale(1.0f);
  Frames(2);
  EXPECT_EQ(CountEvents("gate", "Enter"), 1);
  EXPECT_EQ(CountEvents("player", "Enter"), 1);
}

TEST_F(TriggerTest, StaticCollidersNeverReportEachOther) {
  // A trigger standing on the ground, with a static crate inside it.
  Load(R"({"objects":[)" + GroundObject() + R"(,
    {"name":"Zone","position":[0,0.5,0],"components":[
      {"type":"BoxCollider","isTrigger":true,"size":[6,3,6]},
      {"type":"TriggerProbe","label":"zone"}]},
    {"name":"Crate","position":[1,0.5,0],"components":[{"type":"BoxCollider"}]},
    {"name":"Marker","position":[-1,0.5,0],"components":[
      {"type":"SphereCollider","isTrigger":true}]}]})");
  Frames(60);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(engine.FindSystem<ft::PhysicsWorld>()->InsideCount(), 0u);
}

TEST_F(TriggerTest, AStaticColliderMovedByItsTransformMovesTheCollider) {
  // The crate is moved by script onto a parked player: a static collider still follows its
  // object, and the player's capsule reports it.
  Load(R"({"objects":[)" + GroundObject() + R"(,
    {"name":"Crate","position":[10,0.5,0],"components":[
      {"type":"BoxCollider","isTrigger":true},{"type":"TriggerProbe","label":"crate"}]},
    {"name":"Player","components":[{"type":"CharacterController"},{"type":"Walker"}]}]})");
  Frames(10);
  EXPECT_EQ(CountEvents("crate", "Enter"), 0);
  Find("Crate").transform().SetPosition({0.0f, 0.5f, 0.0f});
  Frames(3);
  EXPECT_EQ(CountEvents("crate", "Enter"), 1);
}

// Ways a collider stops being inside: none sends an exit, and coming back sends enter again.
struct LeaveCase {
  const char* name;
  void (*leave)(ft::GameObject& gate, ft::GameObject& player);
  void (*comeBack)(ft::GameObject& gate, ft::GameObject& player);
};

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, LeavingWithoutPartingSendsNoExitAndReturningEntersAgain) {
  LoadGate(0.0f, 5.0f);
  Frames(5);
  ASSERT_EQ(CountEvents("gate", "Enter"), 1);
  ft::GameObject& gate = Find("Gate");
  ft::GameObject& player = Find("Player");
  GetParam().leave(gate, player);
  Frames(10);
  EXPECT_EQ(CountEvents("gate", "Exit"), 0);
  EXPECT_EQ(CountEvents("player", "Exit"), 0);
  const int stays = CountEvents("gate", "Stay");
  Frames(5);
  EXPECT_EQ(CountEvents("gate", "Stay"), stays) << "still reported inside";
  GetParam().comeBack(gate, player);
  Frames(3);
  EXPECT_EQ(CountEvents("gate", "Enter"), 2);
  EXPECT_EQ(CountEvents("gate", "Exit"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeaveTest,
    ::testing::Values(
        LeaveCase{
            "TriggerDisabled",
            [](ft::GameObject& g, ft::GameObject&) { g.Get<ft::BoxCollider>()->SetEnabled(false); },
            [](ft::GameObject& g, ft::GameObject&) { g.Get<ft::BoxCollider>()->SetEnabled(true); }},
        LeaveCase{"PlayerDeactivated",
                  [](ft::GameObject&, ft::GameObject& p) { p.SetActive(false); },
                  [](ft::GameObject&, ft::GameObject& p) { p.SetActive(true); }},
        LeaveCase{"ControllerDisabled",
                  [](ft::GameObject&, ft::GameObject& p) {
                    p.Get<ft::CharacterController>()->SetEnabled(false);
                  },
                  [](ft::GameObject&, ft::GameObject& p) {
                    p.Get<ft::CharacterController>()->SetEnabled(true);
                  }},
        LeaveCase{"GateDeactivated", [](ft::GameObject& g, ft::GameObject&) { g.SetActive(false); },
                  [](ft::GameObject& g, ft::GameObject&) { g.SetActive(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Two players stand in a catcher from the first step.
std::string CatcherScene(const std::string& catcherProbe, const std::string& playerProbe) {
  return R"({"objects":[)" + GroundObject() + R"(,
    {"name":"Catcher","position":[0,1,0],"components":[
      {"type":"BoxCollider","isTrigger":true,"size":[6,2,6]},
      {"type":"TriggerProbe","label":"catcher")" +
         catcherProbe + R"(}]},
    {"name":"A","position":[-1,0,0],"components":[{"type":"CharacterController"},
      {"type":"TriggerProbe","label":"a")" +
         playerProbe + R"(}]},
    {"name":"B","position":[1,0,0],"components":[{"type":"CharacterController"},
      {"type":"TriggerProbe","label":"b"}]}]})";
}

TEST_F(TriggerTest, ACallbackThatDeactivatesWhatItMeetsStopsItsDispatch) {
  Load(CatcherScene(R"(,"deactivateOther":true)", ""));
  Frames(10);
  EXPECT_EQ(CountEvents("catcher", "Enter"), 2);
  // Deactivated inside the catcher's own callback: they hear nothing, now or later.
  EXPECT_EQ(CountEvents("a", "Enter") + CountEvents("b", "Enter"), 0);
  EXPECT_EQ(CountEvents("catcher", "Stay") + CountEvents("catcher", "Exit"), 0);
  EXPECT_FALSE(Find("A").ActiveSelf());
  EXPECT_FALSE(Find("B").ActiveSelf());
}

TEST_F(TriggerTest, ACallbackThatRemovesTheTriggerEndsItsEvents) {
  Load(CatcherScene("", R"(,"destroyOther":true)"));
  Frames(10);
  // A removed the catcher on meeting it; B's pair with the removed catcher is never reported.
  EXPECT_EQ(CountEvents("a", "Enter"), 1);
  EXPECT_EQ(CountEvents("catcher", "Enter"), 1);
  EXPECT_EQ(CountEvents("b", "Enter"), 0);
  EXPECT_EQ(CountEvents("a", "Exit") + CountEvents("b", "Exit"), 0);
  EXPECT_EQ(engine.GetWorld().FindPath("Catcher"), nullptr);
}

// An authored collision matrix: a seeker trigger carried by the player meets only what its
// mask holds, and only colliders whose own mask holds the seeker's layer.
struct LayerCase {
  const char* name;
  int otherLayer;
  int otherMask;
  bool reported;
};

class TriggerLayerTest : public TriggerTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(TriggerLayerTest, SeekerMeetsOnlyTheLayersItsMaskHolds) {
  const LayerCase& c = GetParam();
  Load(R"({"objects":[)" + GroundObject() + R"(,
    {"name":"Spot","position":[0,0.5,2],"components":[
      {"type":"BoxCollider","layer":)" +
       std::to_string(c.otherLayer) + R"(,"mask":)" + std::to_string(c.otherMask) + R"(}]},
    {"name":"Player","components":[{"type":"CharacterController","layer":1},{"type":"Walker"}],
     "children":[{"name":"Seeker","position":[0,1,0],"components":[
       {"type":"SphereCollider","isTrigger":true,"radius":3,"layer":3,"mask":32},
       {"type":"TriggerProbe","label":"seeker"}]}]}]})");
  Frames(10);
  EXPECT_EQ(CountEvents("seeker", "Enter"), c.reported ? 1 : 0);
  // Never the ground (layer 0), never the player's own capsule.
  for (const std::string& e : Events()) {
    EXPECT_EQ(e.find("Ground"), std::string::npos) << e;
    EXPECT_EQ(e.find("Player"), std::string::npos) << e;
  }
}

INSTANTIATE_TEST_SUITE_P(Matrix, TriggerLayerTest,
                         ::testing::Values(LayerCase{"HidingPlace", 5, -1, true},
                                           LayerCase{"DefaultLayer", 0, -1, false},
                                           LayerCase{"OtherLayer", 6, -1, false},
                                           LayerCase{"HidingPlaceIgnoringSeekers", 5, ~8, false},
                                           LayerCase{"HidingPlaceMeetingOnlySeekers", 5, 8, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fttest
