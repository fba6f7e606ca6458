/*
 * Plays the real level selector scene: what it paints for a stored progress, what its buttons do,
 * and what it stores before a level starts. Most tests put "SavedLevel" in the store, open the
 * scene, press buttons, and then read the pictures, texts, click sounds and store keys that
 * result. Delays are tested by stepping simulated time to just before and just after they run out.
 * The last test uses the ads harness to follow the banner through scene changes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsHarness.hpp"
#include "frontend/CLManager.hpp"
#include "frontend/FrontendHarness.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace fttest {
namespace {

// Indexed by the zero-based level. The tests compare these with the text in the level panel, so
// the wording must match the scene exactly.
const char* const kTasks[] = {
    "Kids are ready for the School picnic! Take your Car to the School...",
    "Drive the Car and pick your teacher from given point and reach the destination.",
    "Reach the vacation point and enjoy your vacation.",
    "Kids are enjoying. Prepare meal for them.",
    "Play hide and seek with your friends and find two of your friends hiding somewhere.",
    "Your friend is injured go to your teacher and tell her about him.",
    "Rain is coming! Call the kids inside and take your items.",
    "There is a neighbour waiting for you. Go and have a chat with him.",
    "Go with kids and get plants and flowers for planting.",
    "The trip is over... Drive back to the School.",
};

std::string LevelButton(int level) {
  return "Canvas/LevelCanvas/Level" + std::to_string(level);
}

// The real selector scene, opened with "SavedLevel" stored (none when negative).
class SelectorTest : public ::testing::Test {
 protected:
  void OpenWith(int savedLevel) {
    // The value has to be in the store before the scene opens, since the tests expect the pictures
    // to be right after its first frame.
    if (savedLevel >= 0) h.engine.Store().SetInt(ft::store_key::kSavedLevel, savedLevel);
    h.Open("LevelSelector");
  }
  std::string Picture(int level) { return h.Object(LevelButton(level)).Get<ft::Image>()->sprite; }
  CLManager& Selector() { return *h.Object("SelectorController").Get<CLManager>(); }
  int Clicks() { return h.Clicks("SelectorController", "click"); }
  bool StatementShown() { return h.Active("LevelPanel/Instructions"); }

  FrontendHarness h;
};

class Painting : public SelectorTest, public ::testing::WithParamInterface<int> {};

TEST_P(Painting, OpensEveryLevelUpToTheSavedOneAndLocksTheRest) {
  const int saved = GetParam();
  OpenWith(saved);
  for (int level = 0; level < 10; ++level) {
    // With nothing stored, level 0 is open all the same. A saved 3 gives "level0" to "level3" and
    // then "lock4" to "lock9"; a saved 10 lies past the last level and opens all ten.
    const bool open = level <= std::max(saved, 0);
    EXPECT_EQ(Picture(level), (open ? "level" : "lock") + std::to_string(level)) << level;
  }
}

INSTANTIATE_TEST_SUITE_P(SavedLevels, Painting, ::testing::Values(-1, 0, 3, 9, 10));

TEST_F(SelectorTest, HintPanelAndTextComeAfterOneAndTwoSeconds) {
  // The scene must bring the time scale back to 1 itself, as an earlier scene may have left the
  // game paused.
  h.engine.SetTimeScale(0.0f);
  OpenWith(0);
  EXPECT_EQ(h.engine.TimeScale(), 1.0f);
  EXPECT_FALSE(h.Active("Canvas/LTextPanel"));
  h.Seconds(1.0);
  EXPECT_TRUE(h.Active("Canvas/LTextPanel"));
  EXPECT_FALSE(h.Active("Canvas/LTextPanel/Ltext"));
  h.Seconds(1.0);
  EXPECT_TRUE(h.Active("Canvas/LTextPanel/Ltext"));
}

TEST_F(SelectorTest, AnOpenLevelShowsItsPictureAndTwoSecondsLaterItsTask) {
  OpenWith(4);
  h.Press(LevelButton(4));
  EXPECT_EQ(Clicks(), 1);
  EXPECT_TRUE(h.Active("LevelPanel"));
  EXPECT_EQ(h.Object("LevelPanel/LevelImage").Get<ft::Image>()->sprite, "level4");
  EXPECT_EQ(h.Object("LevelPanel/Instructions").Get<ft::Text>()->text, kTasks[4]);
  EXPECT_EQ(Selector().tempId, 4);
  // The statement is due 2 s after the press. The checks at 1.9 s and 2.1 s bracket that moment
  // without depending on the exact frame.
  h.Seconds(1.9);
  EXPECT_FALSE(StatementShown());
  h.Seconds(0.2);
  EXPECT_TRUE(StatementShown());
}

TEST_F(SelectorTest, ALockedLevelClicksLogsAndShowsAShortMessage) {
  OpenWith(2);
  h.Press(LevelButton(1));
  // Level 7 is locked when 2 is saved. The press clicks and logs, but the panel, its picture and
  // tempId stay with level 1, chosen just before.
  h.Press(LevelButton(7));
  EXPECT_EQ(Clicks(), 2);
  EXPECT_EQ(h.Count("Level is Locked"), 1);
  EXPECT_TRUE(h.Active("LevelPanel")) << "the open panel stays";
  EXPECT_EQ(Selector().tempId, 1);
  EXPECT_EQ(h.Object("LevelPanel/LevelImage").Get<ft::Image>()->sprite, "level1");
  ASSERT_TRUE(h.Active("Canvas/LockedNotice"));
  // The message counts levels from one, so the button with index 7 is called level 8.
  EXPECT_EQ(h.Object("Canvas/LockedNotice").Get<ft::Text>()->text,
            "Level 8 is locked. Play the open levels first!");
  // The second tap comes 2 s after the first. The notice must still be up 1 s later, so a timer
  // left from the first tap may not hide it in between, and it must be gone 2.6 s after the second
  // tap.
  h.Seconds(2.0);
  h.Press(LevelButton(9));  // a second tap keeps its own message up for its full time
  h.Seconds(1.0);
  EXPECT_TRUE(h.Active("Canvas/LockedNotice"));
  EXPECT_EQ(h.Object("Canvas/LockedNotice").Get<ft::Text>()->text,
            "Level 10 is locked. Play the open levels first!");
  h.Seconds(1.6);
  EXPECT_FALSE(h.Active("Canvas/LockedNotice"));
}

class Stars : public SelectorTest, public ::testing::WithParamInterface<int> {};

// Finished levels (below the highest unlocked one) carry a star; open and locked ones none.
TEST_P(Stars, MarkEveryFinishedLevel) {
  const int saved = GetParam();
  OpenWith(saved);
  // With 4 saved, levels 0 to 3 have a star, while level 4 is open but unfinished and has none.
  // With -1 or 0 the comparison is false for all ten levels.
  for (int level = 0; level < 10; ++level)
    EXPECT_EQ(h.Active(LevelButton(level) + "/Star"), level < saved) << level;
}

INSTANTIATE_TEST_SUITE_P(SavedLevels, Stars, ::testing::Values(-1, 0, 4, 10));

TEST_F(SelectorTest, BackButtonGoesToTheMainMenu) {
  OpenWith(0);
  h.Press("Canvas/BackButton");
  // The press only asks for the scene; the change is seen after the next frame.
  h.Frames(1);
  EXPECT_EQ(h.engine.CurrentScene(), "MainMenu");
}

TEST_F(SelectorTest, BackWithinTwoSecondsStillLetsThePendingStatementShow) {
  OpenWith(1);
  h.Press(LevelButton(0));
  h.Seconds(1.0);
  // Closing the panel does not cancel the delay that the first press started. It runs out 2.1 s
  // after that press and switches the statement on inside the closed panel. Active reads the
  // object's own flag, so this is visible although the parent is hidden.
  h.Press("LevelPanel/BackButton");
  EXPECT_FALSE(h.Active("LevelPanel"));
  EXPECT_FALSE(StatementShown());
  EXPECT_EQ(Clicks(), 2);
  h.Seconds(1.1);
  EXPECT_TRUE(StatementShown());
  h.Press(LevelButton(1));
  EXPECT_TRUE(StatementShown()) << "the next panel shows its statement at once";
  EXPECT_EQ(h.Object("LevelPanel/Instructions").Get<ft::Text>()->text, kTasks[1]);
}

// One press on play: the stored progress, the level chosen, and what must follow. "starts" means
// that the level is stored and the Loading scene comes; "unlockFlags" means that both unlock keys
// are written.
struct StartCase {
  int savedLevel;
  int chosen;  // opened before play; negative: play without opening a panel
  bool starts;
  bool unlockFlags;
};

class Starting : public SelectorTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(Starting, PlayStoresTheLevelAndLoadsTheLoadingScene) {
  const StartCase& c = GetParam();
  OpenWith(c.savedLevel);
  // Set directly rather than by pressing the level's button, because a press on a locked level
  // leaves tempId alone and the locked cases could not be reached.
  if (c.chosen >= 0) Selector().tempId = c.chosen;
  // A marker that no level uses. If it is still there after a refused start, play did not write
  // the key.
  h.engine.Store().SetInt(ft::store_key::kLevel, 77);
  h.Object("LevelPanel").SetActive(true);
  h.Press("LevelPanel/PlayButton");
  EXPECT_EQ(Clicks(), 1);
  // When no panel was opened, play is expected to take level 0.
  const int level = std::max(c.chosen, 0);
  EXPECT_EQ(h.Stored(ft::store_key::kLevel), c.starts ? level : 77);
  EXPECT_EQ(h.Count("Level is Locked"), c.starts ? 0 : 1);
  EXPECT_EQ(h.engine.Store().HasKey(ft::store_key::kUnlocked), c.unlockFlags);
  EXPECT_EQ(h.engine.Store().HasKey(ft::store_key::kUnlocked1), c.unlockFlags);
  if (c.unlockFlags) {
    EXPECT_EQ(h.Stored(ft::store_key::kUnlocked), 1);
    EXPECT_EQ(h.Stored(ft::store_key::kUnlocked1), 1);
  }
  h.Frames(1);
  EXPECT_EQ(h.engine.CurrentScene(), c.starts ? "Loading" : "LevelSelector");
}

// A level starts when it is not above the saved one: 8 and 9 start with 9 saved, but 4 does not
// with 3 saved. The unlock flags depend on choosing level 9 and not on the start, so with 8 saved,
// choosing 9 is refused and still writes them.
INSTANTIATE_TEST_SUITE_P(Levels, Starting,
                         ::testing::Values(StartCase{9, 8, true, false},
                                           StartCase{9, 9, true, true},
                                           StartCase{8, 9, false, true},
                                           StartCase{0, -1, true, false},
                                           StartCase{3, 4, false, false}));

TEST_F(SelectorTest, EscapeReturnsToTheMainMenu) {
  OpenWith(0);
  h.engine.GetInput().SetButton(ft::input::kEscape, true);
  h.Frames(1);
  EXPECT_EQ(h.engine.CurrentScene(), "MainMenu");
}

TEST_F(SelectorTest, ResetsYesClearsTheStoreAndRepaintsWithOnlyLevelZeroOpen) {
  OpenWith(6);
  h.engine.Store().SetInt(ft::store_key::kTotalMoney, 900);
  h.Press("Canvas/ResetButton");
  h.Press("ResetDialog/YesButton");
  // One click for two presses: opening the dialog and confirming it add only a single sound on the
  // selector's source.
  EXPECT_EQ(Clicks(), 1);
  EXPECT_FALSE(h.engine.Store().HasKey(ft::store_key::kTotalMoney));
  EXPECT_FALSE(h.engine.Store().HasKey(ft::store_key::kSavedLevel));
  h.Frames(2);
  EXPECT_EQ(h.engine.CurrentScene(), "LevelSelector");
  EXPECT_EQ(Picture(0), "level0");
  for (int level = 1; level < 10; ++level)
    EXPECT_EQ(Picture(level), "lock" + std::to_string(level));
}

TEST(SelectorBanner, TheSelectorShowsTheRegisteredTopBannerWhichStaysUpAfterward) {
  AdsHarness h(ft::ads::AdMode::Ready);
  h.LoadManager();
  // The manager already has its banner at this point, but it stays hidden until the selector
  // opens.
  ASSERT_FALSE(h.Manager().bannerView->IsVisible());
  ASSERT_TRUE(h.engine.LoadSceneNow("LevelSelector"));
  EXPECT_TRUE(h.Manager().bannerView->IsVisible());
  for (const char* scene : {"MainMenu", "LevelSelector", "MainMenu"}) {
    h.engine.LoadScene(scene);
    h.Frames(1);
    EXPECT_TRUE(h.Manager().bannerView->IsVisible()) << scene;
  }
}

}  // namespace
}  // namespace fttest
