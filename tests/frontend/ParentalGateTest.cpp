/*
 * Proves that certain buttons do nothing until the parental gate is answered rightly. A table
 * lists the guarded buttons, each with a function that brings it on screen and one that tells
 * whether its operation ran, and every button is tried with a right answer, a wrong one and the
 * back button. A last test checks the generated questions themselves.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "frontend/FrontendHarness.hpp"
#include "frontend/ParentalGate.hpp"
#include "platform/ui/Text.hpp"

namespace fttest {
namespace {

// A button that leaves the game or could spend money, and what its operation does.
struct Guarded {
  const char* name;
  const char* scene;
  const char* button;
  // Called after the scene has opened and before the press, to bring the button into a state where
  // it can be pressed. It may even open another scene.
  std::function<void(FrontendHarness&)> prepare;
  std::function<bool(FrontendHarness&)> ran;  // after a frame
};

// The order must match kReplies in CaseName, which uses the value as an index.
enum class Reply { Right, Wrong, Back };

struct Case {
  Guarded guarded;
  Reply reply;
};

class ParentalGateTest : public ::testing::TestWithParam<Case> {};

TEST_P(ParentalGateTest, OnlyTheRightAnswerRunsTheOperation) {
  const Guarded& g = GetParam().guarded;
  FrontendHarness h;
  h.Open(g.scene);
  g.prepare(h);
  h.Press(g.button);
  ASSERT_TRUE(h.Active("ParentalGate")) << "the button opens the gate first";
  const ParentalGate& gate = *h.Object("ParentalGate").Get<ParentalGate>();
  EXPECT_EQ(h.Object("ParentalGate/Title").Get<ft::Text>()->text, "For grown-ups");
  EXPECT_NE(h.Object("ParentalGate/Question").Get<ft::Text>()->text, "");
  h.Frames(1);
  EXPECT_FALSE(g.ran(h)) << "the operation waits for the gate";
  // Read while the gate is still open, before a reply can close it.
  const int right = gate.RightChoice();
  switch (GetParam().reply) {
    case Reply::Right:
      h.Press("ParentalGate/Answer" + std::to_string(right));
      break;
    case Reply::Wrong:
      // Moves on to the next of the three answers, wrapping round: with 2 right it presses 0. The
      // result is never the right one.
      h.Press("ParentalGate/Answer" + std::to_string((right + 1) % 3));
      break;
    case Reply::Back:
      h.Press("ParentalGate/BackButton");
      break;
  }
  const bool passed = GetParam().reply == Reply::Right;
  // Looks the gate up first, because Active would report a failure and then use a null object if
  // the gate no longer existed.
  EXPECT_FALSE(h.engine.GetWorld().FindPath("ParentalGate") && h.Active("ParentalGate"));
  h.Frames(1);
  EXPECT_EQ(g.ran(h), passed);
}

bool StoreOpened(FrontendHarness& h) {
  return !h.engine.Services().OpenedUrls().empty();
}
void ShowMenu(FrontendHarness& h) {
  h.Object("MainCanvas").SetActive(true);
}
// The level, reached from the menu, which brings the ad manager that opens the store page.
void ShowRateBox(FrontendHarness& h) {
  h.Open("MainScene");
  h.Object("Dialogs/RateBox").SetActive(true);
}

// LevelRateUs starts in MainMenu like the others, but its prepare function goes on to MainScene,
// where its button is.
const Guarded kGuarded[] = {
    {"MenuRateUs", "MainMenu", "MainCanvas/RateButton", ShowMenu, StoreOpened},
    {"MenuSkins", "MainMenu", "MainCanvas/SkinButton", ShowMenu,
     [](FrontendHarness& h) { return h.engine.CurrentScene() == "InAppPurchase"; }},
    {"LevelRateUs", "MainMenu", "Dialogs/RateBox/Rate", ShowRateBox, StoreOpened},
};

// Three buttons with three replies each make nine cases.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Guarded& g : kGuarded)
    for (Reply r : {Reply::Right, Reply::Wrong, Reply::Back}) cases.push_back({g, r});
  return cases;
}

// Joins button and reply into a name such as "MenuRateUsWrong", made of letters only as test names
// require.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  static const char* const kReplies[] = {"Right", "Wrong", "Back"};
  return std::string(info.param.guarded.name) + kReplies[int(info.param.reply)];
}

INSTANTIATE_TEST_SUITE_P(GuardedButtons, ParentalGateTest, ::testing::ValuesIn(Cases()), CaseName);

TEST(GrownUpQuestion, AsksProductsWithTheRightAnswerAmongThree) {
  ft::GrownUpQuestion q(7);
  // Next runs after each pass, so the question that exists right after construction is tested too.
  for (int i = 0; i < 50; ++i, q.Next()) {
    int a = 0, b = 0;
    // Both factors must be read from the text, since the product below is worked out from what the
    // player sees and not from the object's own numbers.
    ASSERT_EQ(std::sscanf(q.Text().c_str(), "What is %d x %d?", &a, &b), 2)
        << q.Text();
    EXPECT_GE(a, 6);
    EXPECT_LE(b, 9);
    EXPECT_EQ(q.Choices()[std::size_t(q.RightChoice())], a * b);
    // Together the three comparisons rule out a repeated choice, so the product can stand on one
    // button only.
    EXPECT_NE(q.Choices()[0], q.Choices()[1]);
    EXPECT_NE(q.Choices()[1], q.Choices()[2]);
    EXPECT_NE(q.Choices()[0], q.Choices()[2]);
  }
}

}  // namespace
}  // namespace fttest
