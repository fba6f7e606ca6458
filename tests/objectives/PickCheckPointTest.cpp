/*
 * Tests the conversations that PickCheckPoint holds with the player and that the GameManager moves
 * on. Entering a checkpoint makes it the manager's TriggerParticle, hides the joystick and opens
 * the shared panel on the checkpoint's current line; each DialogueCheck then steps that
 * checkpoint. The press after the last line closes the panel, removes the checkpoint and either
 * activates the next object or ends the level. The last tests load scenes whose lines and first
 * index don't fit together, and expect the load to fail.
 */
#include "objectives/PickCheckPoint.hpp"

#include <ostream>
#include <string>
#include <vector>

#include "objectives/ObjectiveScene.hpp"
#include "platform/LogCapture.hpp"
#include "platform/media/Animator.hpp"
#include "platform/media/AudioSource.hpp"

namespace {

// Builds the JSON array for a checkpoint's lines: {"A","B"} becomes two objects with a comma
// between them, and an empty list becomes []. The opening bracket makes the length 1, so a longer
// string means an entry is already there and a comma is due. Lines are pasted in unescaped, so
// they must hold no quotes or backslashes.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out = "[";
  for (const std::string& line : lines)
    out += (out.size() > 1 ? "," : "") + std::string(R"({"DialogueStatment":")") + line + "\"}";
  return out + "]";
}

// Two dialogue checkpoints ("Talk" at x = 100, facing east, and "Talk2") sharing the panel,
// and an object that can follow the conversation.
std::string DialogueScene(const std::string& lines, const std::string& fields,
                          const std::string& lines2 = R"([{"DialogueStatment":"Other"}])") {
  // `fields` lands directly behind the array of lines, so it must be empty or begin with a comma.
  // Talk is turned by 90 degrees and stands away from the origin, so a player who was placed there
  // differs from one left untouched in both position and direction.
  return ObjectiveScene(R"(
    {"name":"Talk","position":[100,0,5],"rotation":[0,90,0],"components":[
      {"type":"PickCheckPoint","GameManage":"#gm","DialoguePanel":"#panel",
       "DialogueText":"#line","dialogue":)" +
                        lines + fields + R"(}]},
    {"name":"Talk2","position":[120,0,0],"components":[
      {"type":"PickCheckPoint","GameManage":"#gm","DialoguePanel":"#panel",
       "DialogueText":"#line","dialogue":)" +
                        lines2 + R"(}]},
    {"name":"Later","id":"later","active":false},
    {"name":"Panel","id":"panel","active":false,"components":[{"type":"Image"}],
     "children":[{"name":"Line","id":"line","components":[{"type":"Text"}]}]},)");
}

class DialogueTest : public ObjectiveTest {
 protected:
  const std::string& Line() { return Comp<ft::Text>("Panel/Line").text; }
  // Goes through the manager rather than a checkpoint, so which conversation advances depends on
  // the one entered last.
  void Next() { Manager().DialogueCheck(); }
  // Counts plays of the clip that the fixture names as the manager's ButtonSound.
  int Clicks() { return Comp<ft::AudioSource>("Controller").CountOneShots("click", 0.1f); }
};

TEST_F(DialogueTest, ArrivalOpensThePanelOnTheCurrentLine) {
  Load(DialogueScene(Lines({"Hello", "Bye"}), ""));
  Enter<PickCheckPoint>("Talk", "Player");
  EXPECT_EQ(Manager().TriggerParticle.Get(), Find("Talk"));
  EXPECT_FALSE(Active("Canvas/Joystick"));
  EXPECT_TRUE(Active("Panel"));
  EXPECT_EQ(Line(), "Hello");
  // The fixture gives the player no position, so the origin means that it was not moved.
  EXPECT_EQ(Find("Player")->transform().Position(), ft::Vec3(0.0f)) << "no placement";
  EXPECT_EQ(Comp<ft::Animator>("Player").PlayedStates().size(), 0u);
}

TEST_F(DialogueTest, OtherVisitorsAreIgnored) {
  Load(DialogueScene(Lines({"Hello"}), ""));
  Enter<PickCheckPoint>("Talk", "Car");
  EXPECT_FALSE(Active("Panel"));
  EXPECT_FALSE(Manager().TriggerParticle);
}

TEST_F(DialogueTest, PlacementAndAnimation) {
  Load(DialogueScene(Lines({"Hello"}), R"(,"positionset":true,"AnimationPlay":"Talking")"));
  Enter<PickCheckPoint>("Talk", "Player");
  ft::Transform& player = Find("Player")->transform();
  const ft::Transform& spot = Find("Talk")->transform();
  EXPECT_NEAR(player.Position().x, 100.0f, 1e-4f);
  EXPECT_NEAR(player.Position().z, 5.0f, 1e-4f);
  // The dot product of two unit directions is 1 only when they agree; a player still facing its
  // starting way would give about 0 here.
  EXPECT_NEAR(glm::dot(player.Forward(), spot.Forward()), 1.0f, 1e-4f) << "faces its direction";
  EXPECT_EQ(Comp<ft::Animator>("Player").state, "Talking");
}

// One conversation to play through. The two middle flags set up the link to the next object, and
// endsLevel is the outcome expected from them.
struct ConversationCase {
  const char* name;
  std::vector<std::string> lines;
  bool withNext;
  bool nextRemovedEarlier;
  bool endsLevel;
};

class Conversation : public DialogueTest, public ::testing::WithParamInterface<ConversationCase> {};

TEST_P(Conversation, RunsToItsEnd) {
  const ConversationCase& c = GetParam();
  Load(DialogueScene(Lines(c.lines), c.withNext ? R"(,"NectCheckPoint":"#later")" : ""));
  if (c.nextRemovedEarlier) {
    // Leaves the checkpoint with a link to an object that no longer exists, which must count as
    // having no next one. The frame lets the removal take effect before the conversation starts.
    engine.Destroy(*Find("Later"));
    engine.Frame(kFrame);
  }
  Enter<PickCheckPoint>("Talk", "Player");
  for (std::size_t k = 1; k < c.lines.size(); ++k) {
    Next();
    EXPECT_EQ(Line(), c.lines[k]);
    EXPECT_TRUE(Active("Panel"));
    EXPECT_FALSE(Active("Canvas/Joystick"));
  }
  Next();
  EXPECT_FALSE(Active("Panel"));
  // The joystick comes back, unless the level's success shot hides the controls again.
  EXPECT_EQ(Active("Canvas/Joystick"), !c.endsLevel);
  EXPECT_EQ(LevelSucceeded(), c.endsLevel);
  // Active answers false for an object that can't be found, so this also holds when Later was
  // removed.
  EXPECT_EQ(Active("Later"), c.withNext && !c.nextRemovedEarlier);
  engine.Frame(kFrame);
  EXPECT_EQ(Find("Talk"), nullptr);
  EXPECT_EQ(Clicks(), static_cast<int>(c.lines.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogues, Conversation,
    ::testing::Values(ConversationCase{"OneLineEndsLevel", {"Only"}, false, false, true},
                      ConversationCase{"SeveralLinesEndLevel", {"A", "B", "C"}, false, false, true},
                      ConversationCase{"HandsOnToTheNext", {"A", "B"}, true, false, false},
                      ConversationCase{"RemovedNextEndsLevel", {"A", "B"}, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogueTest, ReentryMidConversationShowsTheCurrentLine) {
  Load(DialogueScene(Lines({"One", "Two", "Three"}), ""));
  Enter<PickCheckPoint>("Talk", "Player");
  Next();
  EXPECT_EQ(Line(), "Two");
  // Walking out leaves the panel open; walking back in shows the same line again.
  engine.Frame(kFrame);
  EXPECT_TRUE(Active("Panel"));
  Enter<PickCheckPoint>("Talk", "Player");
  EXPECT_EQ(Line(), "Two");
  EXPECT_EQ(Comp<PickCheckPoint>("Talk").i, 1);
}

// Both checkpoints write to the same panel. Talk2 was entered last, so the press moves it from
// "Other" to "Else" while Talk keeps its index 0.
TEST_F(DialogueTest, TheButtonAdvancesTheConversationEnteredLast) {
  Load(DialogueScene(Lines({"First", "Second"}), "", Lines({"Other", "Else"})));
  Enter<PickCheckPoint>("Talk", "Player");
  Enter<PickCheckPoint>("Talk2", "Player");
  Next();
  EXPECT_EQ(Line(), "Else");
  EXPECT_EQ(Comp<PickCheckPoint>("Talk").i, 0);
}

// No checkpoint has been entered, so the manager has nothing to advance, yet the press still
// sounds.
TEST_F(DialogueTest, NextLineWithNoConversationOnlyClicks) {
  Load(DialogueScene(Lines({"Only"}), ""));
  Next();
  EXPECT_EQ(Clicks(), 1);
  EXPECT_FALSE(Active("Panel"));
  EXPECT_FALSE(LevelSucceeded());
  EXPECT_EQ(Comp<PickCheckPoint>("Talk").i, 0);
}

TEST_F(DialogueTest, NextLineAfterTheLastConversationWasClosedOnlyClicks) {
  Load(DialogueScene(Lines({"Only"}), R"(,"NectCheckPoint":"#later")"));
  Enter<PickCheckPoint>("Talk", "Player");
  Next();
  EXPECT_TRUE(Active("Later"));
  // A second press in the same frame, while the closed checkpoint is on its way out.
  Find("Later")->SetActive(false);
  Next();
  EXPECT_FALSE(Active("Later"));
  engine.Frame(kFrame);
  // By now the checkpoint itself has been removed, unlike at the second press. All three presses
  // click, but only the first may activate Later.
  Next();
  EXPECT_EQ(Clicks(), 3);
  EXPECT_FALSE(Active("Later"));
  EXPECT_FALSE(LevelSucceeded());
  EXPECT_TRUE(Active("Canvas/Joystick"));
}

struct BadDialogue {
  const char* name;
  std::string lines;
  std::string fields;
};

// Lets GoogleTest print a failing case by its name.
std::ostream& operator<<(std::ostream& os, const BadDialogue& c) {
  return os << c.name;
}

class BadDialogueScene : public ObjectiveTest, public ::testing::WithParamInterface<BadDialogue> {};

// A checkpoint with no line to open on, or whose first line lies outside its lines, is rejected
// when the scene loads, naming it, instead of reading past its lines when the player arrives.
TEST_P(BadDialogueScene, IsRejectedNamingTheCheckpoint) {
  // Must exist before the load, since it has to catch the message logged while the scene is
  // rejected.
  const ft::LogCapture capture;
  // Calls the engine directly because Load asserts that the scene is accepted.
  EXPECT_FALSE(engine.LoadSceneFromText(DialogueScene(GetParam().lines, GetParam().fields)));
  // Stops the test here if nothing was logged, as back() on an empty vector is undefined.
  ASSERT_FALSE(capture.lines.empty());
  EXPECT_NE(capture.lines.back().find("(Talk)"), std::string::npos) << capture.lines.back();
  EXPECT_NE(capture.lines.back().find("PickCheckPoint needs"), std::string::npos)
      << capture.lines.back();
}

// Two lines allow the indices 0 and 1, so 2 is the first one past the end; -1 lies below the
// range, and an empty list has no valid index at all.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadDialogueScene,
    ::testing::Values(BadDialogue{"NoLines", Lines({}), ""},
                      BadDialogue{"FirstLinePastTheLast", Lines({"Hello", "Bye"}), R"(,"i":2)"},
                      BadDialogue{"NegativeFirstLine", Lines({"Hello"}), R"(,"i":-1)"}),
    [](const ::testing::TestParamInfo<BadDialogue>& info) { return std::string(info.param.name); });

}  // namespace
