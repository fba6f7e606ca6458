/*
 * Checks the front-end scene files as they stand right after loading, before a frame has run. One
 * parameterised test walks the whole object tree of a scene and holds its widgets to minimum
 * sizes. Another checks that the level selector's buttons, picture names and task texts agree with
 * each other.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frontend/CLManager.hpp"
#include "frontend/FrontendHarness.hpp"
#include "platform/TypeRegistry.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace fttest {
namespace {

// Visits the object itself first, then its children depth first.
void ForEachObject(ft::GameObject& object, const std::function<void(ft::GameObject&)>& visit) {
  visit(object);
  for (ft::GameObject* child : object.Children()) ForEachObject(*child, visit);
}

class FrontendScene : public ::testing::TestWithParam<const char*> {};

// Children's fingers: every button is a large target, every text readable.
TEST_P(FrontendScene, ButtonsAreLargeTargetsAndTextsAreReadable) {
  FrontendHarness h;
  ASSERT_TRUE(h.engine.LoadSceneNow(GetParam()));
  int widgets = 0;
  for (ft::GameObject* root : h.engine.GetWorld().Roots())
    ForEachObject(*root, [&](ft::GameObject& o) {
      const bool widget = o.Get<ft::Button>() || o.Get<ft::Text>() || o.Get<ft::Image>();
      if (!widget) return;
      ++widgets;
      const ft::RectTransform* rect = o.Get<ft::RectTransform>();
      // A failed ASSERT inside the lambda leaves only this call, so the walk goes on and can
      // report further objects in the same run.
      ASSERT_NE(rect, nullptr) << o.Path() << " has no rectangle";
      if (o.Get<ft::Button>()) {
        const auto r = rect->ScreenRect();
        EXPECT_GE(r.width, 120.0f) << o.Path();
        EXPECT_GE(r.height, 120.0f) << o.Path();
        EXPECT_FALSE(o.Get<ft::Button>()->onClick.empty()) << o.Path() << " does nothing";
      }
      // Not an alternative to the button check above: one object may carry both a button and a
      // text, and then both rules apply.
      if (const ft::Text* text = o.Get<ft::Text>()) {
        EXPECT_GE(text->fontSize, 32) << o.Path();
      }
    });
  // Without this, a scene in which no widget was found would pass with nothing checked.
  EXPECT_GT(widgets, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FrontendScene,
                         ::testing::Values("MainMenu", "LevelSelector", "Loading",
                                           "InAppPurchase"));

TEST(LevelSelectorScene, TenButtonsOpenTheirOwnLevelAndEachLevelHasItsTask) {
  FrontendHarness h;
  ASSERT_TRUE(h.engine.LoadSceneNow("LevelSelector"));
  CLManager& selector = *h.Object("SelectorController").Get<CLManager>();
  // Also guards the loop below, which asks for children 0 to 9 by index.
  ASSERT_EQ(selector.levelCanvas->ChildCount(), 10u);
  for (std::size_t i = 0; i < 10; ++i) {
    const ft::Button* button = selector.levelCanvas->Child(i)->Get<ft::Button>();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->onClick.size(), 1u);
    EXPECT_EQ(button->onClick[0].operation->name, "LevelSelecter");
    // Levels count from zero: the first button passes 0 and the tenth 9. The picture names follow
    // the same numbers, "level0" and "lock0" up to "level9" and "lock9".
    EXPECT_EQ(button->onClick[0].argument, static_cast<int>(i));
    EXPECT_EQ(ft::ResolveComponent(button->onClick[0].target), &selector);
    // at() throws when a list is too short, so a missing picture name fails the test instead of
    // reading past the end.
    EXPECT_EQ(selector.levelIcons.at(i), "level" + std::to_string(i));
    EXPECT_EQ(selector.lockImage.at(i), "lock" + std::to_string(i));
  }
  EXPECT_EQ(selector.Statement.size(), 10u);
  EXPECT_EQ(selector.Statement.front(),
            "Kids are ready for the School picnic! Take your Car to the School...");
  EXPECT_EQ(selector.Statement.back(), "The trip is over... Drive back to the School.");
  EXPECT_FALSE(h.Active("LevelPanel"));
  EXPECT_FALSE(h.Active("Canvas/LTextPanel"));
}

}  // namespace
}  // namespace fttest
