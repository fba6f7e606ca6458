/*
 * Tests the objectives that switch scenery on and off around a visitor: a door with its lamps and
 * curtain, seats, waiting passengers, the button for entering the car, and the meal that hides the
 * joystick. Most tests call a trigger method directly with the player's or the car's collider, as
 * the objectives differ in whom they react to. Timed effects are checked shortly before and after
 * they are due, measured from Mark.
 */
#include "actors/PlayerAnimationC.hpp"
#include "objectives/Idle2Walk.hpp"
#include "objectives/ObjectiveScene.hpp"
#include "objectives/OnOffEnv.hpp"
#include "objectives/PlayerController.hpp"
#include "objectives/Walk2Sit.hpp"
#include "platform/media/Animation.hpp"
#include "platform/media/Animator.hpp"
#include "platform/ui/Button.hpp"

namespace {

// A door whose trigger is its child, the passengers of a bus stop, and a seat.
std::string SceneryScene(bool openDoor) {
  // Lamp2 is listed under OffObject but starts inactive, so a component that toggled its objects
  // instead of switching them off would be noticed. Three walkers stand against two idle
  // passengers to leave one without a partner.
  return ObjectiveScene(std::string(R"(
    {"name":"Door","position":[100,0,0],"components":[{"type":"Animator"}],"children":[
      {"name":"Switch","components":[
        {"type":"OnOffEnv","OnObject":["#lamp"],"OffObject":["#curtain","#lamp2"],"OpenDoor":)") +
                        (openDoor ? "true" : "false") + R"(}]}]},
    {"name":"Lamp","id":"lamp","active":false},
    {"name":"Lamp2","id":"lamp2","active":false},
    {"name":"Curtain","id":"curtain"},
    {"name":"Seat","components":[
      {"type":"Walk2Sit","GM":"#gm","SitInPassanger":["#sit1","#sit2"]}]},
    {"name":"Sit1","id":"sit1","active":false},
    {"name":"Sit2","id":"sit2","active":false},
    {"name":"Stop","components":[
      {"type":"Idle2Walk","GM":"#gm","IdlePassangers":["#idle1","#idle2"],
       "WalkPassangers":["#walk1","#walk2","#walk3"]}]},
    {"name":"Idle1","id":"idle1"},
    {"name":"Idle2","id":"idle2"},
    {"name":"Walk1","id":"walk1","active":false},
    {"name":"Walk2","id":"walk2","active":false},
    {"name":"Walk3","id":"walk3","active":false},)");
}

class DoorTest : public ObjectiveTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DoorTest, EntrySetsItsParameterForFourSeconds) {
  const bool open = GetParam();
  Load(SceneryScene(open));
  const ft::Animator& door = Comp<ft::Animator>("Door");
  Enter<OnOffEnv>("Door/Switch", "Player");
  Mark();
  EXPECT_EQ(door.GetBool("Open"), open);
  EXPECT_EQ(door.GetBool("Close"), !open);
  EXPECT_TRUE(Active("Lamp"));
  EXPECT_FALSE(Active("Lamp2"));
  EXPECT_FALSE(Active("Curtain"));
  // Frames last 0.05 s, so 3.95 and 4.05 lie one frame either side of the reset at 4 s.
  RunTo(3.95);
  EXPECT_TRUE(door.GetBool(open ? "Open" : "Close"));
  RunTo(4.05);
  EXPECT_FALSE(door.GetBool("Open"));
  EXPECT_FALSE(door.GetBool("Close"));
}

INSTANTIATE_TEST_SUITE_P(Doors, DoorTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Opens" : "Closes"; });

// Resets are not extended by a new entry: the one at 2 s would last until 6 s on its own, but the
// reset due at 4 s from the first entry clears the parameter.
TEST_F(ObjectiveTest, DoorSecondEntryIsClearedByTheFirstReset) {
  Load(SceneryScene(true));
  const ft::Animator& door = Comp<ft::Animator>("Door");
  Enter<OnOffEnv>("Door/Switch", "Player");
  Mark();
  RunTo(2.0);
  Enter<OnOffEnv>("Door/Switch", "Player");
  RunTo(4.05);
  EXPECT_FALSE(door.GetBool("Open")) << "the first reset clears the second entry's parameter";
}

TEST_F(ObjectiveTest, DoorIgnoresTheCar) {
  Load(SceneryScene(true));
  Enter<OnOffEnv>("Door/Switch", "Car");
  // An empty set means that the car's entry wrote no parameter at all, not even false.
  EXPECT_TRUE(Comp<ft::Animator>("Door").Bools().empty());
  EXPECT_FALSE(Active("Lamp"));
  EXPECT_TRUE(Active("Curtain"));
}

TEST_F(ObjectiveTest, SeatsFillForAnyVisitorIncludingTheCar) {
  Load(SceneryScene(true));
  Enter<Walk2Sit>("Seat", "Car");
  EXPECT_TRUE(Active("Sit1"));
  EXPECT_TRUE(Active("Sit2"));
}

TEST_F(ObjectiveTest, StandingPassengersWalkPairByPairWhileAnythingStays) {
  Load(SceneryScene(true));
  Comp<Idle2Walk>("Stop").OnTriggerStay(Comp<ft::Collider>("Car"));
  EXPECT_FALSE(Active("Idle1"));
  EXPECT_FALSE(Active("Idle2"));
  EXPECT_TRUE(Active("Walk1"));
  EXPECT_TRUE(Active("Walk2"));
  EXPECT_FALSE(Active("Walk3")) << "only the pairs of standing passengers";
  // Undoes part of the swap by hand, so that a second step has something visible to restore.
  Find("Walk1")->SetActive(false);
  Comp<Idle2Walk>("Stop").OnTriggerStay(Comp<ft::Collider>("Car"));
  EXPECT_TRUE(Active("Walk1")) << "every step repeats the swap";
}

TEST_F(ObjectiveTest, CarButtonShowsOnlyWhileTheCarIsNear) {
  Load(SceneryScene(true));
  PlayerController& controller = Comp<PlayerController>("Player");
  // The player's own collider must neither show the button nor, further down, hide it while the
  // car is near.
  controller.OnTriggerEnter(Comp<ft::Collider>("Player"));
  EXPECT_FALSE(Active("Canvas/CarIn"));
  controller.OnTriggerEnter(Comp<ft::Collider>("Car"));
  EXPECT_TRUE(Active("Canvas/CarIn"));
  controller.OnTriggerExit(Comp<ft::Collider>("Player"));
  EXPECT_TRUE(Active("Canvas/CarIn"));
  controller.OnTriggerExit(Comp<ft::Collider>("Car"));
  EXPECT_FALSE(Active("Canvas/CarIn"));
}

TEST_F(ObjectiveTest, EatingTwiceWithinThreeSeconds) {
  Load(SceneryScene(true));
  ft::Input& input = engine.GetInput();
  // Holds the button for exactly one frame, then releases it, so later frames see no press.
  const auto press = [&] {
    input.SetButton(ft::input::kEating, true);
    engine.Frame(kFrame);
    input.SetButton(ft::input::kEating, false);
  };
  press();
  Mark();
  const ft::Animation& clips = Comp<ft::Animation>("Player/Model0");
  // Asserted rather than expected, because back() below needs an entry.
  ASSERT_EQ(clips.History().size(), 1u);
  EXPECT_EQ(clips.History().back(), "Eat");
  ASSERT_NE(clips.Find("Eat"), nullptr);
  EXPECT_EQ(clips.Find("Eat")->layer, 1) << "above the movement fades on layer 0";
  EXPECT_FALSE(Active("Canvas/Joystick"));
  engine.Frame(kFrame);
  EXPECT_EQ(clips.History().size(), 1u) << "one press, one meal";
  RunTo(1.5);
  press();
  EXPECT_EQ(clips.History().size(), 2u);
  RunTo(2.95);
  EXPECT_FALSE(Active("Canvas/Joystick"));
  RunTo(3.05);
  EXPECT_TRUE(Active("Canvas/Joystick")) << "back 3 s after the first press";
  // The first return has just shown the joystick, so it is hidden by hand to make the second
  // return visible. The second press ran in the frame from 1.5 to 1.55 s, which puts its return
  // near 4.55 s, between the checks at 4.45 and 4.6.
  Find("Canvas/Joystick")->SetActive(false);
  RunTo(4.45);
  EXPECT_FALSE(Active("Canvas/Joystick"));
  RunTo(4.6);
  EXPECT_TRUE(Active("Canvas/Joystick")) << "the second press schedules its own return";
}

}  // namespace
