/*
 * Presses the main menu's buttons and checks their effects: dialogs, store page, reset, shop,
 * coins and play. The fixture opens the real scene and switches the menu canvas on by hand, which
 * spares the tests the long boot. Results are read from the services, the store, the recorded ad
 * calls and the number of click sounds. A second fixture gives the networks ads to show, to prove
 * that play waits for one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdsUnits.hpp"
#include "frontend/FrontendHarness.hpp"
#include "frontend/ParentalGate.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Text.hpp"

namespace fttest {
namespace {

using ::testing::ElementsAre;

// The main menu with its canvas up, as after the boot loading.
class MainMenuTest : public ::testing::Test {
 protected:
  explicit MainMenuTest(ft::ads::AdMode mode = ft::ads::AdMode::None) : h({}, mode) {
    h.Open("MainMenu");
    h.Object("MainCanvas").SetActive(true);
  }
  int Clicks() { return h.Clicks("Menu", "click"); }
  // Answers the parental gate rightly.
  void PassGate() {
    // Asks the gate which answer is right, so the tests do not depend on which question it puts.
    const int right = h.Object("ParentalGate").Get<ParentalGate>()->RightChoice();
    h.Press("ParentalGate/Answer" + std::to_string(right));
  }
  bool MainInteractive() { return h.Object("MainCanvas").Get<ft::CanvasGroup>()->interactable; }
  int CachedDefaultAsks() { return CountCalls("cached.ShowInterstitial(Default)"); }
  int CountCalls(const std::string& call) {
    return static_cast<int>(std::count(h.ads.Calls().begin(), h.ads.Calls().end(), call));
  }

  FrontendHarness h;
};

TEST_F(MainMenuTest, ExitDialogOpensWithItsAdAndNoRestoresTheMenu) {
  h.Press("MainCanvas/ExitButton");
  EXPECT_TRUE(h.Active("ExitCanvas"));
  // While the dialog is open the menu canvas must ignore presses; "No" has to make it interactive
  // again.
  EXPECT_FALSE(MainInteractive());
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(CachedDefaultAsks(), 1) << "no video ready: the cached network's default location";
  h.Press("ExitCanvas/NoButton");
  EXPECT_FALSE(h.Active("ExitCanvas"));
  EXPECT_TRUE(MainInteractive());
  EXPECT_EQ(Clicks(), 2);
  EXPECT_FALSE(h.engine.Services().QuitRequested());
}

TEST_F(MainMenuTest, EscapeOpensTheExitDialogOnceWhileHeld) {
  h.engine.GetInput().SetButton(ft::input::kEscape, true);
  h.Frames(1);
  EXPECT_TRUE(h.Active("ExitCanvas"));
  // Eleven frames with the key down must give one dialog, one click and one ad request, so the
  // press may count only when it begins.
  h.Frames(10);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(CachedDefaultAsks(), 1);
  h.engine.GetInput().SetButton(ft::input::kEscape, false);
  h.Frames(1);
  h.Press("ExitCanvas/YesButton");
  EXPECT_TRUE(h.engine.Services().QuitRequested());
}

TEST_F(MainMenuTest, RateUsOpensTheStorePageBehindTheParentalGate) {
  h.Press("MainCanvas/RateButton");
  // Checked before the gate is answered: the press by itself must not open the page.
  EXPECT_TRUE(h.engine.Services().OpenedUrls().empty());
  PassGate();
  EXPECT_THAT(h.engine.Services().OpenedUrls(),
              ElementsAre("market://details?id=" + AdsUnits::GAME_BUNDLE_ID));
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(MainMenuTest, ResetsYesDeletesEveryKeyAndLeavesTheScreenAlone) {
  for (std::string_view key :
       {ft::store_key::kLevel, ft::store_key::kSavedLevel, ft::store_key::kTotalMoney,
        ft::store_key::kTutorial, ft::store_key::kLoading})
    h.engine.Store().SetInt(key, 4);
  h.Press("MainCanvas/ResetButton");
  h.Press("ResetDialog/YesButton");
  EXPECT_FALSE(h.Active("ResetDialog"));
  for (std::string_view key :
       {ft::store_key::kLevel, ft::store_key::kSavedLevel, ft::store_key::kTotalMoney,
        ft::store_key::kTutorial, ft::store_key::kLoading})
    EXPECT_FALSE(h.engine.Store().HasKey(key)) << key;
  // The frame gives a requested scene change time to happen. A reload of the menu would start the
  // boot again and hide MainCanvas, so its staying up shows that none took place.
  h.Frames(1);
  EXPECT_EQ(h.engine.CurrentScene(), "MainMenu");
  EXPECT_TRUE(h.Active("MainCanvas"));
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(MainMenuTest, SkinPanelOpensItsPlaceholderWithoutAClickAndComesBack) {
  h.Press("MainCanvas/SkinButton");
  PassGate();
  EXPECT_EQ(Clicks(), 0);
  h.Frames(1);
  ASSERT_EQ(h.engine.CurrentScene(), "InAppPurchase");
  h.Press("Canvas/BackButton");
  h.Frames(1);
  EXPECT_EQ(h.engine.CurrentScene(), "MainMenu");
  h.engine.LoadScene("InAppPurchase");
  h.Frames(1);
  // Holding the key keeps the shop open and letting go leaves it. If the shop left at the press,
  // the menu would come up with the key still down.
  h.engine.GetInput().SetButton(ft::input::kEscape, true);
  h.Frames(2);
  EXPECT_EQ(h.engine.CurrentScene(), "InAppPurchase") << "the shop leaves when the key is let go";
  h.engine.GetInput().SetButton(ft::input::kEscape, false);
  h.Frames(2);
  EXPECT_EQ(h.engine.CurrentScene(), "MainMenu") << "the device back key leaves the shop too";
  // One more frame in the menu, in which a leftover of the same key press would open the exit
  // dialog.
  h.Frames(1);
  EXPECT_FALSE(h.Active("ExitCanvas")) << "and only goes back: the menu asks nothing";
}

TEST_F(MainMenuTest, RewardButtonAddsCoinsAndThePopupCloses) {
  h.Press("MainCanvas/CoinsButton");
  // The store starts without any money, so the whole 200 comes from this press.
  EXPECT_EQ(h.Stored(ft::store_key::kTotalMoney), 200);
  EXPECT_EQ(h.Object("MainCanvas/CoinTotal/Total").Get<ft::Text>()->text, "200");
  // Switched on by hand, since the test is only about the button that closes it.
  h.Object("MainCanvas/NotAvailablePopup").SetActive(true);
  h.Press("MainCanvas/NotAvailablePopup/CloseButton");
  EXPECT_FALSE(h.Active("MainCanvas/NotAvailablePopup"));
}

class MainMenuWithAds : public MainMenuTest {
 protected:
  MainMenuWithAds() : MainMenuTest(ft::ads::AdMode::Ready) {}
};

TEST_F(MainMenuWithAds, PlayShowsTheMenuAdThenLoadsTheLevelSelector) {
  h.Seconds(1.0);
  h.Press("MainCanvas/PlayButton");
  EXPECT_EQ(Clicks(), 1);
  // Read directly after the press and before another frame: exactly one ad has been shown.
  EXPECT_THAT(h.ads.Shown(), ElementsAre("banner"));
  EXPECT_TRUE(h.Active("LoadingAfterMenu"));
  // Stops half a second before the ad's full length, when the menu must still be there. The next
  // second goes half a second past the end, which leaves time for the level selector to load.
  h.Seconds(ft::ads::SimulatedAdCore::kDefaultAdSeconds - 0.5);
  EXPECT_EQ(h.engine.CurrentScene(), "MainMenu") << "the ad holds the game";
  h.Seconds(1.0);
  EXPECT_EQ(h.engine.CurrentScene(), "LevelSelector");
  EXPECT_EQ(h.Count("loading is complete"), 1);
}

}  // namespace
}  // namespace fttest
