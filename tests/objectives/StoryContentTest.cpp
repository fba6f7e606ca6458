// Each level's story in "MainScene", played through its objectives: the test stands in for the
// physics by handing each trigger its visitor, and presses the on-screen buttons a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "level/GoalGuide.hpp"
#include "level/MainSceneHarness.hpp"
#include "platform/navigation/Navigation.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/ui/Button.hpp"

namespace {

using fttest::MainSceneHarness;

// Plays one level's story: each step hands a trigger its visitor or presses a button and runs a
// frame. A step that cannot be taken ends the story with an exception naming it.
class StoryPlayer {
 public:
  explicit StoryPlayer(int level) : h_(level) {
    Require(h_.loaded, "MainScene loads");
    h_.Seconds(3.1);
    Require(h_.Active("Dialogs/InfoBox"), "the info box holds the level");
    Press("Dialogs/InfoBox/OK");
    h_.Seconds(2.1);
  }

  // The walking player enters the trigger at path, or stands in it for one step.
  void Walk(const std::string& path) { OnFoot(path, false); }
  void Stay(const std::string& path) { OnFoot(path, true); }
  // The car enters the trigger at path.
  void Drive(const std::string& path) {
    Enter(Present(path), ColliderOf(Object("PlayerCar")), false);
  }
  // The car meets the marker at path (the car's own trigger sees it).
  void DriveToMarker(const std::string& path) {
    Enter(Object("PlayerCar"), ColliderOf(Present(path)), false);
  }
  // The seeker on the player meets a hiding place; the catching reach meets a runner.
  void Seek(const std::string& path) {
    Enter(Object("Player/Seeker"), ColliderOf(Present(path)), false);
  }
  void Catch(const std::string& path) {
    Enter(Object("Player/CatchReach"), ColliderOf(Present(path)), false);
  }
  // A player's press on the button at path, times over.
  void Press(const std::string& path, int times = 1) {
    for (int i = 0; i < times; ++i) {
      ft::Button* button = Object(path).Get<ft::Button>();
      Require(button && button->Press(), path + " can be pressed");
      h_.Frames(1);
    }
  }
  void Wait(double seconds) { h_.Seconds(seconds); }

  // The arrow over the one steered turns toward the goal at path (on foot, toward a corner of
  // the walkable way to it), the glow stands on it, the minimap marks it and the step line reads
  // text.
  void Guide(const std::string& path, const std::string& text) {
    SCOPED_TRACE("the way to " + path);
    const ft::GameObject& goal = Object(path);
    const GoalGuide& guide = TheGuide();
    Require(guide.Goal() == &goal, "the guide leads to " + path);
    EXPECT_EQ(guide.Map->goal.Get(), &goal) << "the minimap marks the goal";
    const ft::Vec3 at = goal.transform().Position();
    const ft::GameObject& arrow = *guide.Arrow;
    Require(arrow.ActiveInHierarchy(), "the arrow is shown");
    const ft::Vec3 pointing = glm::normalize(Flat(arrow.transform().Forward()));
    std::vector<ft::Vec3> ahead{at};
    const ft::GameObject& steered = *guide.Map->Target();
    const ft::NavMesh* mesh = ft::Navigation::MeshOf(h_.engine);
    if (&steered != guide.Car.Get() && mesh)
      for (const ft::Vec3 corner : mesh->FindPath(steered.transform().Position(), at).corners)
        ahead.push_back(corner);
    float best = -1.0f;
    for (const ft::Vec3 point : ahead)
      if (const ft::Vec3 to = Flat(point - arrow.transform().Position()); glm::length(to) > 1.0f)
        best = std::max(best, glm::dot(pointing, glm::normalize(to)));
    EXPECT_GT(best, std::cos(glm::radians(1.0f))) << "the arrow points the way to " << goal.name;
    EXPECT_LT(glm::distance(guide.Beacon->transform().Position(), at), 0.01f);
    EXPECT_TRUE(guide.StepLine->gameObject().ActiveInHierarchy()) << "the step line is shown";
    EXPECT_EQ(guide.StepLine->text, text);
  }

  // The level succeeded, the next one is stored, and behind the success box no way is shown:
  // no arrow, no star, no step line.
  void ExpectSucceeded(int level) {
    h_.Seconds(6.0);
    EXPECT_TRUE(h_.Active("Dialogs/SuccessBox")) << "level " << level << " succeeds";
    EXPECT_EQ(h_.Store(ft::store_key::kLevel), level + 1);
    const GoalGuide& guide = TheGuide();
    EXPECT_EQ(guide.Goal(), nullptr);
    EXPECT_EQ(guide.Map->goal.Get(), nullptr);
    EXPECT_FALSE(guide.Arrow->ActiveSelf());
  }

 private:
  static void Require(bool holds, const std::string& what) {
    if (!holds) throw std::runtime_error("not so: " + what);
  }
  ft::GameObject& Object(const std::string& path) {
    ft::GameObject* found = h_.engine.GetWorld().FindPath(path);
    Require(found, "there is an object " + path);
    return *found;
  }
  ft::GameObject& Present(const std::string& path) {
    ft::GameObject& object = Object(path);
    Require(object.ActiveInHierarchy(), path + " is there");
    return object;
  }
  static ft::Collider& ColliderOf(ft::GameObject& object) {
    ft::Collider* collider = object.Get<ft::Collider>();
    Require(collider, object.name + " has a collider");
    return *collider;
  }
  const GoalGuide& TheGuide() { return *Object("Guide").Get<GoalGuide>(); }
  void OnFoot(const std::string& path, bool stay) {
    Require(h_.Player().ActiveSelf(), "the player is on foot at " + path);
    Enter(Present(path), *h_.Player().Get<ft::CapsuleCollider>(), stay);
  }
  // Hands every component of target the visitor, as the physics does when they meet, and runs
  // the frame after.
  void Enter(ft::GameObject& target, ft::Collider& visitor, bool stay) {
    for (const auto& c : target.Components()) {
      if (stay)
        c->OnTriggerStay(visitor);
      else
        c->OnTriggerEnter(visitor);
    }
    h_.Frames(1);
  }
  static ft::Vec3 Flat(ft::Vec3 v) { return {v.x, 0.0f, v.z}; }

  MainSceneHarness h_;
};

struct StoryCase {
  int level;
  std::function<void(StoryPlayer&)> play;
};

void PrintTo(const StoryCase& c, std::ostream* out) {
  *out << "level " << c.level;
}

class Story : public ::testing::TestWithParam<StoryCase> {};

TEST_P(Story, PlaysFromInfoBoxToSuccess) {
  StoryPlayer story(GetParam().level);
  GetParam().play(story);
  story.ExpectSucceeded(GetParam().level);
}

// The car drives through the road markers first to last.
void DriveThrough(StoryPlayer& s, const std::string& story, int markers) {
  for (int i = 0; i < markers; ++i) s.Drive(story + "Guide" + std::to_string(i));
}

// The way leads to someone under the step line `line`; the player walks up (through the
// trigger onTheWay first, when there is one) and reads the four lines said there, each ended
// with the Next button.
void Talk(StoryPlayer& s, const std::string& place, const std::string& line,
          const std::string& next, const std::string& onTheWay = "") {
  s.Guide(place, line);
  if (!onTheWay.empty()) s.Walk(onTheWay);
  s.Walk(place);
  s.Press(next, 4);
}

const std::string L0 = "Levels/Level0/Level0Story/";
const std::string L1 = "Levels/Level1/Level1Story/";
const std::string L2 = "Levels/Level2/";
const std::string L3 = "Levels/Level3/";
const std::string L4 = "Levels/Level4/";
const std::string L5 = "Levels/Level5/";
const std::string L6 = "Levels/Level6/";
const std::string L7 = "Levels/Level7/";
const std::string L8 = "Levels/Level8/";
const std::string L9 = "Levels/Level9/Level9Story/";

const StoryCase kStories[] = {
    {0,
     [](StoryPlayer& s) {
       s.Guide(L0 + "Guide0", "Drive to the school");
       DriveThrough(s, L0, 6);
       s.Guide(L0 + "Beacon", "Drive to the school");
       s.Drive("Levels/Level0/Level0Content/SchoolGateFinish");
     }},
    {1,
     [](StoryPlayer& s) {
       s.Guide(L1 + "Guide0", "Drive to the bus stop");
       DriveThrough(s, L1, 8);
       s.Guide(L1 + "BusStop", "Drive to the bus stop");
       s.Drive(L1 + "BusStop");
       s.Drive("Levels/Level1/Level1Seats");
       s.Wait(4.1);
       s.Guide(L1 + "Guide8", "Drive to the park gate");
       s.Drive(L1 + "Guide8");
       s.Guide(L1 + "ParkGate", "Drive to the park gate");
       s.DriveToMarker(L1 + "ParkGate");
     }},
    {2,
     [](StoryPlayer& s) {
       const std::string story = L2 + "Level2Story/";
       s.Guide(story + "Guide0", "Drive to the park");
       DriveThrough(s, story, 7);
       s.Drive(story + "ParkArrival");
       s.Wait(4.1);
       s.Guide(story + "GetOut", "Get out of the car");
       s.Press("CarCanvas/GetOutOfCar");
       s.Wait(2.1);
       s.Walk(story + "GetOut");
       s.Guide(story + "PondAction", "Look at the pond");
       s.Walk(story + "PondAction");
       s.Press(L2 + "Level2Controls/Action");
       s.Wait(4.1);
       s.Guide(story + "PicnicSpot", "Walk to the picnic spot");
       s.Walk(story + "PicnicSpot");
     }},
    {3,
     [](StoryPlayer& s) {
       const std::string story = L3 + "Level3Story/", action = L3 + "Level3Controls/Action";
       const struct {
         const char* place;
         const char* line;
         double seconds;  // what the action takes
       } steps[] = {{"Basket", "Fetch the basket from the car", 2.1},
                    {"Cloth", "Lay the cloth at the picnic spot", 2.1},
                    {"Cook", "Cook on the grill", 4.1},
                    {"Serve", "Serve the food to your friends", 2.1}};
       for (const auto& step : steps) {
         s.Guide(story + step.place, step.line);
         s.Walk(story + step.place);
         s.Press(action);
         s.Wait(step.seconds);
       }
       s.Guide(story + "SitDown", "Sit down with your friends");
       s.Walk(story + "SitDown");
     }},
    {4,
     [](StoryPlayer& s) {
       const std::string story = L4 + "Level4Story/", messages = L4 + "Level4Messages/";
       s.Guide(story + "FriendBehindTheShelter", "Find your two friends");
       s.Seek(story + "BushByTheGate");
       s.Press(messages + "NotFound/Close");
       s.Seek(story + "FriendBehindTheShelter");
       s.Press(messages + "Found/Close");
       s.Guide(story + "FriendBehindTheBigTrees", "Find your two friends");
       s.Seek(story + "FriendBehindTheBigTrees");
       s.Press(messages + "Found/Close");
     }},
    {5,
     [](StoryPlayer& s) {
       const std::string story = L5 + "Level5Story/",
                         next = L5 + "Level5Dialogue/DialoguePanel/Next";
       Talk(s, story + "FriendTalk", "Go to your hurt friend by the pond", next);
       Talk(s, story + "Teacher", "Find the teacher", next);
     }},
    {6,
     [](StoryPlayer& s) {
       const std::string story = L6 + "Level6Story/", action = L6 + "Level6Controls/Action";
       s.Guide("Levels/Level6/Runner", "Catch the runaway");
       s.Catch("Levels/Level6/Runner");
       s.Press(L6 + "Level6Controls/Catch");
       s.Wait(2.6);
       s.Guide(story + "CallKids", "Call the kids");
       s.Walk(story + "CallKids");
       s.Press(action);
       s.Stay(story + "KidsStop");
       s.Wait(2.1);
       s.Walk(story + "PicnicItems");
       s.Press(action);
       s.Wait(2.1);
       s.Walk(story + "ShelterDoor/Switch");
       s.Walk(story + "ShutTheDoor");
     }},
    {7,
     [](StoryPlayer& s) {
       const std::string story = L7 + "Level7Story/",
                         next = L7 + "Level7Dialogue/DialoguePanel/Next";
       Talk(s, story + "AtTheGate", "Walk to the neighbour's house", next,
            story + "GardenGate/Switch");
       Talk(s, story + "InTheGarden", "Follow him to the garden", next);
     }},
    {8,
     [](StoryPlayer& s) {
       const std::string story = L8 + "Level8Story/";
       s.Guide(story + "Plant0", "Pick three plants");
       for (int plant = 0; plant < 3; ++plant) {
         s.Walk(story + "Plant" + std::to_string(plant));
         s.Press(L8 + "Level8Controls/Action");
         s.Wait(2.1);
       }
       s.Guide(story + "ShopGate", "Carry them to the gate");
       s.Walk(story + "ShopGate");
     }},
    {9,
     [](StoryPlayer& s) {
       s.Guide(L9 + "Guide0", "Drive back to the school");
       DriveThrough(s, L9, 7);
       s.Guide(L9 + "Beacon", "Drive back to the school");
       s.Drive("Levels/Level9/Level9Content/SchoolGateFinish");
     }},
};

INSTANTIATE_TEST_SUITE_P(Levels, Story, ::testing::ValuesIn(kStories), [](const auto& info) {
  return "Level" + std::to_string(info.param.level);
});

}  // namespace
