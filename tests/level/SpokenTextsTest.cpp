// The texts of "MainScene" a child may not read yet are read aloud as they show: each shown text
// asks for speech once, in the frame it shows, and nothing is asked with speech off.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "level/LevelSteps.hpp"
#include "level/MainSceneHarness.hpp"
#include "objectives/PickCheckPoint.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/speech/SpeechRequests.hpp"
#include "platform/ui/Button.hpp"

namespace {

using fttest::MainSceneHarness;

const std::string kHurtFriend = "Levels/Level5/Level5Story/FriendTalk";
const std::string kNext = "Levels/Level5/Level5Dialogue/DialoguePanel/Next";

std::vector<std::string> Spoken(ft::Engine& engine) {
  return ft::SpeechRequests::Of(engine).Texts();
}

void Press(MainSceneHarness& h, const std::string& path) {
  ASSERT_TRUE(h.Object(path).Get<ft::Button>()->Press()) << path;
  h.Frames(1);
}

// The walking player enters a trigger, as the physics reports it.
void Walk(MainSceneHarness& h, const std::string& path) {
  for (const auto& c : h.Object(path).Components())
    c->OnTriggerEnter(*h.Player().Get<ft::CapsuleCollider>());
  h.Frames(1);
}

void MeetTheHurtFriend(MainSceneHarness& h) {
  h.ConfirmInfoBox();
  h.Seconds(2.1);
  Walk(h, kHurtFriend);
}

// The step line's text of the playing level's step.
std::string StepText(MainSceneHarness& h, std::size_t i) {
  return h.engine.GetWorld().FindFirst<LevelSteps>()->Steps.at(i).Text;
}

// The seeker on the level-4 player meets a hiding place with nobody behind it.
void SeekAnEmptyBush(MainSceneHarness& h) {
  h.ConfirmInfoBox();
  h.Seconds(2.1);
  ft::Collider& bush = *h.Object("Levels/Level4/Level4Story/BushByTree2").Get<ft::Collider>();
  for (const auto& c : h.Object("Player/Seeker").Components()) c->OnTriggerEnter(bush);
  h.Frames(1);
}

std::string FriendLine(MainSceneHarness& h, std::size_t i) {
  return h.Object(kHurtFriend).Get<PickCheckPoint>()->dialogue.at(i).DialogueStatment;
}

struct Case {
  const char* name;
  int level;
  // Brings the level to the moment the case is about.
  std::function<void(MainSceneHarness&)> act;
  // What must have been spoken by then, in order, with speech on.
  std::function<std::vector<std::string>(MainSceneHarness&)> spoken;
};

const Case kCases[] = {
    {"the task when the info box opens", 0, [](MainSceneHarness& h) { h.Seconds(5.0); },
     [](MainSceneHarness& h) { return std::vector{h.Gm().InfoText->text}; }},
    {"the task again from the speaker button", 0,
     [](MainSceneHarness& h) {
       h.Seconds(3.1);
       Press(h, "Dialogs/InfoBox/Speaker");
     },
     [](MainSceneHarness& h) {
       return std::vector{h.Gm().InfoText->text, h.Gm().InfoText->text};
     }},
    {"each dialogue line as it shows", 5,
     [](MainSceneHarness& h) {
       MeetTheHurtFriend(h);
       Press(h, kNext);
     },
     [](MainSceneHarness& h) {
       return std::vector{h.Gm().InfoText->text, StepText(h, 0), FriendLine(h, 0),
                          FriendLine(h, 1)};
     }},
    {"a hide-and-seek message", 4, SeekAnEmptyBush,
     [](MainSceneHarness& h) {
       return std::vector{
           h.Gm().InfoText->text, StepText(h, 0),
           h.Object("Levels/Level4/Level4Messages/NotFound/Text").Get<ft::Text>()->text};
     }},
    {"the step line once the task is confirmed, and as it changes", 3,
     [](MainSceneHarness& h) {
       h.ConfirmInfoBox();
       h.Seconds(2.1);
       Walk(h, "Levels/Level3/Level3Story/Basket");
       Press(h, "Levels/Level3/Level3Controls/Action");
       h.Seconds(2.1);
     },
     [](MainSceneHarness& h) {
       return std::vector{h.Gm().InfoText->text, StepText(h, 0), StepText(h, 1)};
     }},
    {"the success box's title", 3,
     [](MainSceneHarness& h) {
       h.Gm().ShowSuccessBox();
       h.Frames(1);
     },
     [](MainSceneHarness&) { return std::vector<std::string>{"Well done!"}; }},
};

TEST(SpokenTexts, EachShownTextIsSpokenOnceAsItShowsAndNoneWithSpeechOff) {
  for (const Case& c : kCases)
    for (const bool speechOn : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (speechOn ? ", speech on" : ", speech off"));
      MainSceneHarness h(c.level);
      ASSERT_TRUE(h.loaded);
      // A store that never had the key speaks; the settings panel writes 0 or 1.
      if (!speechOn) h.engine.Store().SetInt(ft::store_key::kSpeechOn, 0);
      c.act(h);
      if (::testing::Test::HasFatalFailure()) return;
      const auto expected = speechOn ? c.spoken(h) : std::vector<std::string>{};
      EXPECT_EQ(Spoken(h.engine), expected);
    }
}

TEST(SpokenTexts, TheTaskIsSpokenInTheFrameTheInfoBoxOpens) {
  MainSceneHarness h(0);
  ASSERT_TRUE(h.loaded);
  while (!h.Gm().InfoBox->ActiveSelf() && h.engine.Time() < 10.0) h.Frames(1);
  const std::uint64_t opened = h.engine.FrameCount();
  h.Seconds(1.0);
  const auto& lines = ft::SpeechRequests::Of(h.engine).Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "Kids are ready for the School picnic! Take your Car to the School...");
  EXPECT_EQ(lines[0].frame, opened);
}

}  // namespace
