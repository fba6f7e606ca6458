/*
 * Presses the reset button on two screens and checks that the stored progress survives until Yes
 * is chosen. The fixture opens the screen's scene and writes 5 under three store keys; AllKept
 * later looks for those same values. Both tests reach the dialog by object path, one answering No
 * and the other Yes, and then read the store the fixture filled.
 */
#include <gtest/gtest.h>

#include "frontend/FrontendHarness.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/ui/Text.hpp"

namespace fttest {
namespace {

// A screen whose Reset button asks "Delete all progress?" before anything is deleted.
struct ResetScreen {
  const char* scene;
  const char* resetButton;
  const char* shownCanvas;  // made visible first, as the menu's boot does
};

class ResetDialog : public ::testing::TestWithParam<ResetScreen> {
 protected:
  void SetUp() override {
    h.Open(GetParam().scene);
    if (GetParam().shownCanvas) h.Object(GetParam().shownCanvas).SetActive(true);
    for (std::string_view key :
         {ft::store_key::kSavedLevel, ft::store_key::kTotalMoney, ft::store_key::kLevel})
      h.engine.Store().SetInt(key, 5);
  }
  bool AllKept() {
    for (std::string_view key :
         {ft::store_key::kSavedLevel, ft::store_key::kTotalMoney, ft::store_key::kLevel})
      if (h.Stored(key) != 5) return false;
    return true;
  }
  FrontendHarness h;
};

TEST_P(ResetDialog, AsksFirstAndNoKeepsEverything) {
  h.Press(GetParam().resetButton);
  EXPECT_TRUE(h.Active("ResetDialog"));
  EXPECT_EQ(h.Object("ResetDialog/Question").Get<ft::Text>()->text, "Delete all progress?");
  EXPECT_TRUE(AllKept()) << "the button alone deletes nothing";
  // The click count is cumulative: one for the reset button here, two once No has been pressed.
  EXPECT_EQ(h.Clicks("ResetSwitch", "click"), 1);
  h.Press("ResetDialog/NoButton");
  EXPECT_FALSE(h.Active("ResetDialog"));
  EXPECT_EQ(h.Clicks("ResetSwitch", "click"), 2);
  // These extra frames give a deletion or scene change put off to a later frame the time to show
  // up in the checks below.
  h.Frames(2);
  EXPECT_TRUE(AllKept());
  EXPECT_EQ(h.engine.CurrentScene(), GetParam().scene);
}

TEST_P(ResetDialog, YesDeletesEveryKey) {
  h.Press(GetParam().resetButton);
  h.Press("ResetDialog/YesButton");
  // HasKey is asked instead of the value, because a key set back to 0 would still be present.
  for (std::string_view key :
       {ft::store_key::kSavedLevel, ft::store_key::kTotalMoney, ft::store_key::kLevel})
    EXPECT_FALSE(h.engine.Store().HasKey(key)) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ResetDialog,
    ::testing::Values(ResetScreen{"MainMenu", "MainCanvas/ResetButton", "MainCanvas"},
                      ResetScreen{"LevelSelector", "Canvas/ResetButton", nullptr}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace fttest
