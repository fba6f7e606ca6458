// Each level's story in "MainScene", played through its objectives: the test stands in for the
// physics by handing each trigger its visitor, and presses the on-screen buttons a player would.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "level/GoalGuide.hpp"
#include "platform/Engine.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/ui/Button.hpp"

namespace {

struct StoryCase {
  int level;
  // One step a line: "walk PATH" (the walking player enters PATH's trigger), "car PATH" (the car
  // does), "seek PATH" (the seeker on the player meets a hiding place), "catch PATH" (a runner
  // comes within the player's reach), "stay PATH" (the player stands in PATH's trigger for one
  // step), "press PATH" (a button), "wait SECONDS", "guide PATH TEXT" (the way shown leads to
  // PATH's object under the step line TEXT).
  std::vector<std::string> steps;
};

constexpr float kFrame = 0.05f;

class Story : public ::testing::TestWithParam<StoryCase> {
 protected:
  void Play(const StoryCase& c) {
    engine.Store().SetInt(ft::store_key::kLevel, c.level);
    ASSERT_TRUE(engine.LoadSceneNow("MainScene"));
    // The walking player's capsule, as the physics reports it to the triggers it enters.
    playerBody = Find("Player").Get<ft::CapsuleCollider>();
    ASSERT_NE(playerBody, nullptr);
    Wait(3.1);
    ASSERT_TRUE(Find("Dialogs/InfoBox").ActiveSelf()) << "the info box holds the level";
    Press("Dialogs/InfoBox/OK");
    Wait(2.1);
    for (const std::string& step : c.steps) {
      SCOPED_TRACE(step);
      Step(step);
      if (HasFatalFailure()) return;
    }
    Wait(6.0);
    EXPECT_TRUE(Find("Dialogs/SuccessBox").ActiveSelf()) << "level " << c.level << " succeeds";
    EXPECT_EQ(engine.Store().GetInt(ft::store_key::kLevel), c.level + 1);
    // Behind the success box no way is shown any more: no arrow, no star, no step line.
    const GoalGuide& guide = *Find("Guide").Get<GoalGuide>();
    EXPECT_EQ(guide.Goal(), nullptr);
    EXPECT_EQ(guide.Map->goal.Get(), nullptr);
    EXPECT_FALSE(guide.Arrow->ActiveSelf());
  }

  ft::GameObject& Find(const std::string& path) {
    ft::GameObject* o = engine.GetWorld().FindPath(path);
    if (!o) ADD_FAILURE() << "no object " << path;
    return *o;
  }
  // Frames of real time: game time stands still behind the info box.
  void Wait(double seconds) {
    for (int n = static_cast<int>(seconds / kFrame + 0.5); n > 0; --n) engine.Frame(kFrame);
  }
  void Press(const std::string& path) {
    ft::Button* b = Find(path).Get<ft::Button>();
    ASSERT_NE(b, nullptr) << path;
    ASSERT_TRUE(b->Press()) << path << " cannot be pressed";
    engine.Frame(kFrame);
  }
  static void EnterAll(ft::GameObject& target, ft::Collider& visitor, bool stay) {
    for (const auto& c : target.Components()) {
      if (stay)
        c->OnTriggerStay(visitor);
      else
        c->OnTriggerEnter(visitor);
    }
  }
  void Step(const std::string& line) {
    std::istringstream in(line);
    std::string verb, arg;
    in >> verb >> arg;
    if (verb == "wait") return Wait(std::stod(arg));
    if (verb == "press") return Press(arg);
    if (verb == "guide") {
      std::string text;
      std::getline(in >> std::ws, text);
      return ExpectGuide(Find(arg), text);
    }
    ft::GameObject* found = engine.GetWorld().FindPath(arg);
    ASSERT_NE(found, nullptr) << "no object " << arg;
    ft::GameObject& target = *found;
    ASSERT_TRUE(target.ActiveInHierarchy()) << arg << " is not there yet";
    if (verb == "walk" || verb == "stay") {
      ASSERT_TRUE(Find("Player").ActiveSelf()) << "the player is on foot";
      EnterAll(target, *playerBody, verb == "stay");
    } else if (verb == "car") {
      EnterAll(target, *Find("PlayerCar").Get<ft::Collider>(), false);
    } else if (verb == "marker") {
      EnterAll(Find("PlayerCar"), *target.Get<ft::Collider>(), false);
    } else if (verb == "seek") {
      EnterAll(Find("Player/Seeker"), *target.Get<ft::Collider>(), false);
    } else if (verb == "catch") {
      EnterAll(Find("Player/CatchReach"), *target.Get<ft::Collider>(), false);
    } else {
      FAIL() << "unknown step " << verb;
    }
    engine.Frame(kFrame);
  }

  // The arrow over the one steered turns toward the goal, the glow stands on it, the minimap
  // marks it and the step line names the step.
  void ExpectGuide(const ft::GameObject& goal, const std::string& text) {
    const GoalGuide& guide = *Find("Guide").Get<GoalGuide>();
    ASSERT_EQ(guide.Goal(), &goal) << "the guide leads to " << goal.name;
    EXPECT_EQ(guide.Map->goal.Get(), &goal) << "the minimap marks the goal";
    const ft::Vec3 at = goal.transform().Position();
    const ft::GameObject& arrow = *guide.Arrow;
    ASSERT_TRUE(arrow.ActiveInHierarchy());
    const ft::Vec3 pointing = Flat(arrow.transform().Forward());
    const ft::Vec3 toGoal = Flat(at - arrow.transform().Position());
    EXPECT_GT(glm::dot(glm::normalize(pointing), glm::normalize(toGoal)),
              std::cos(glm::radians(1.0f)))
        << "the arrow points at " << goal.name;
    EXPECT_LT(glm::distance(guide.Beacon->transform().Position(), at), 0.01f);
    EXPECT_TRUE(guide.StepLine->gameObject().ActiveInHierarchy()) << "the step line is shown";
    EXPECT_EQ(guide.StepLine->text, text);
  }
  static ft::Vec3 Flat(ft::Vec3 v) { return {v.x, 0.0f, v.z}; }

  ft::Engine engine;
  ft::Collider* playerBody = nullptr;
};

TEST_P(Story, PlaysFromInfoBoxToSuccess) {
  Play(GetParam());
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
     {"guide " + L0 + "Guide0 Drive to the school", "car " + L0 + "Guide0", "car " + L0 + "Guide1",
      "car " + L0 + "Guide2", "car " + L0 + "Guide3", "car " + L0 + "Guide4",
      "car " + L0 + "Guide5", "guide " + L0 + "Beacon Drive to the school",
      "car Levels/Level0/Level0Content/SchoolGateFinish"}},
    {1,
     {"guide " + L1 + "Guide0 Drive to the bus stop", "car " + L1 + "Guide0",
      "car " + L1 + "Guide1", "car " + L1 + "Guide2", "car " + L1 + "Guide3",
      "car " + L1 + "Guide4", "car " + L1 + "Guide5", "car " + L1 + "Guide6",
      "car " + L1 + "Guide7", "guide " + L1 + "BusStop Drive to the bus stop",
      "car " + L1 + "BusStop", "car Levels/Level1/Level1Seats", "wait 4.1",
      "guide " + L1 + "Guide8 Drive to the park gate", "car " + L1 + "Guide8",
      "guide " + L1 + "ParkGate Drive to the park gate", "marker " + L1 + "ParkGate"}},
    {2,
     {"guide " + L2 + "Level2Story/Guide0 Drive to the park",
      "car " + L2 + "Level2Story/Guide0",
      "car " + L2 + "Level2Story/Guide1",
      "car " + L2 + "Level2Story/Guide2",
      "car " + L2 + "Level2Story/Guide3",
      "car " + L2 + "Level2Story/Guide4",
      "car " + L2 + "Level2Story/Guide5",
      "car " + L2 + "Level2Story/Guide6",
      "car " + L2 + "Level2Story/ParkArrival",
      "wait 4.1",
      "guide " + L2 + "Level2Story/GetOut Get out of the car",
      "press CarCanvas/GetOutOfCar",
      "wait 2.1",
      "walk " + L2 + "Level2Story/GetOut",
      "guide " + L2 + "Level2Story/PondAction Look at the pond",
      "walk " + L2 + "Level2Story/PondAction",
      "press " + L2 + "Level2Controls/Action",
      "wait 4.1",
      "guide " + L2 + "Level2Story/PicnicSpot Walk to the picnic spot",
      "walk " + L2 + "Level2Story/PicnicSpot"}},
    {3,
     {"guide " + L3 + "Level3Story/Basket Fetch the basket from the car",
      "walk " + L3 + "Level3Story/Basket", "press " + L3 + "Level3Controls/Action", "wait 2.1",
      "guide " + L3 + "Level3Story/Cloth Lay the cloth at the picnic spot",
      "walk " + L3 + "Level3Story/Cloth", "press " + L3 + "Level3Controls/Action", "wait 2.1",
      "guide " + L3 + "Level3Story/Cook Cook on the grill", "walk " + L3 + "Level3Story/Cook",
      "press " + L3 + "Level3Controls/Action", "wait 4.1",
      "guide " + L3 + "Level3Story/Serve Serve the food to your friends",
      "walk " + L3 + "Level3Story/Serve", "press " + L3 + "Level3Controls/Action", "wait 2.1",
      "guide " + L3 + "Level3Story/SitDown Sit down with your friends",
      "walk " + L3 + "Level3Story/SitDown"}},
    {4,
     {"guide " + L4 + "Level4Story/FriendBehindTheShelter Find your two friends",
      "seek " + L4 + "Level4Story/BushByTheGate", "press " + L4 + "Level4Messages/NotFound/Close",
      "seek " + L4 + "Level4Story/FriendBehindTheShelter",
      "press " + L4 + "Level4Messages/Found/Close",
      "guide " + L4 + "Level4Story/FriendBehindTheBigTrees Find your two friends",
      "seek " + L4 + "Level4Story/FriendBehindTheBigTrees",
      "press " + L4 + "Level4Messages/Found/Close"}},
    {5,
     {"guide " + L5 + "Level5Story/FriendTalk Go to your hurt friend by the pond",
      "walk " + L5 + "Level5Story/FriendTalk", "press " + L5 + "Level5Dialogue/DialoguePanel/Next",
      "press " + L5 + "Level5Dialogue/DialoguePanel/Next",
      "press " + L5 + "Level5Dialogue/DialoguePanel/Next",
      "press " + L5 + "Level5Dialogue/DialoguePanel/Next",
      "guide " + L5 + "Level5Story/Teacher Find the teacher", "walk " + L5 + "Level5Story/Teacher",
      "press " + L5 + "Level5Dialogue/DialoguePanel/Next",
      "press " + L5 + "Level5Dialogue/DialoguePanel/Next",
      "press " + L5 + "Level5Dialogue/DialoguePanel/Next",
      "press " + L5 + "Level5Dialogue/DialoguePanel/Next"}},
    {6,
     {"guide Levels/Level6/Runner Catch the runaway", "catch Levels/Level6/Runner",
      "press " + L6 + "Level6Controls/Catch", "wait 2.6",
      "guide " + L6 + "Level6Story/CallKids Call the kids", "walk " + L6 + "Level6Story/CallKids",
      "press " + L6 + "Level6Controls/Action", "stay " + L6 + "Level6Story/KidsStop", "wait 2.1",
      "walk " + L6 + "Level6Story/PicnicItems", "press " + L6 + "Level6Controls/Action", "wait 2.1",
      "walk " + L6 + "Level6Story/ShelterDoor/Switch", "walk " + L6 + "Level6Story/ShutTheDoor"}},
    {7,
     {"guide " + L7 + "Level7Story/AtTheGate Walk to the neighbour's house",
      "walk " + L7 + "Level7Story/GardenGate/Switch", "walk " + L7 + "Level7Story/AtTheGate",
      "press " + L7 + "Level7Dialogue/DialoguePanel/Next",
      "press " + L7 + "Level7Dialogue/DialoguePanel/Next",
      "press " + L7 + "Level7Dialogue/DialoguePanel/Next",
      "press " + L7 + "Level7Dialogue/DialoguePanel/Next",
      "guide " + L7 + "Level7Story/InTheGarden Follow him to the garden",
      "walk " + L7 + "Level7Story/InTheGarden", "press " + L7 + "Level7Dialogue/DialoguePanel/Next",
      "press " + L7 + "Level7Dialogue/DialoguePanel/Next",
      "press " + L7 + "Level7Dialogue/DialoguePanel/Next",
      "press " + L7 + "Level7Dialogue/DialoguePanel/Next"}},
    {8,
     {"guide " + L8 + "Level8Story/Plant0 Pick three plants", "walk " + L8 + "Level8Story/Plant0",
      "press " + L8 + "Level8Controls/Action", "wait 2.1", "walk " + L8 + "Level8Story/Plant1",
      "press " + L8 + "Level8Controls/Action", "wait 2.1", "walk " + L8 + "Level8Story/Plant2",
      "press " + L8 + "Level8Controls/Action", "wait 2.1",
      "guide " + L8 + "Level8Story/ShopGate Carry them to the gate",
      "walk " + L8 + "Level8Story/ShopGate"}},
    {9,
     {"guide " + L9 + "Guide0 Drive back to the school", "car " + L9 + "Guide0",
      "car " + L9 + "Guide1", "car " + L9 + "Guide2", "car " + L9 + "Guide3",
      "car " + L9 + "Guide4", "car " + L9 + "Guide5", "car " + L9 + "Guide6",
      "guide " + L9 + "Beacon Drive back to the school",
      "car Levels/Level9/Level9Content/SchoolGateFinish"}},
};

INSTANTIATE_TEST_SUITE_P(Levels, Story, ::testing::ValuesIn(kStories), [](const auto& info) {
  return "Level" + std::to_string(info.param.level);
});

}  // namespace
