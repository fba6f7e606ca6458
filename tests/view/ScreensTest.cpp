// Every screen a player meets, drawn as the window draws it and judged on the picture. With
// FIELDTRIP_SCREENS_DIR set each picture is also saved there as NAME.png (scripts/screens).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "OffscreenView.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/ads/SimulatedAdNetworks.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "view/PngWriter.hpp"

namespace ft::view::testing {
namespace {

class Screen {
 public:
  explicit Screen(Engine& engine) : engine_(engine) {}
  GameObject& Find(std::string_view path) {
    GameObject* o = engine_.GetWorld().FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  RectTransform::Rect Rect(std::string_view path) {
    return Find(path).Get<RectTransform>()->ScreenRect();
  }
  // Draws a frame now, as the window does every frame (so the view sees what opened first).
  std::function<void()> draw;
  void Press(std::string_view path) { EXPECT_TRUE(Find(path).Get<Button>()->Press()) << path; }
  void Seconds(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) engine_.Frame(1.0f / 60);
  }
  // The main menu after its boot, as every front-end screen is reached.
  void Menu() {
    ASSERT_TRUE(engine_.LoadSceneNow("MainMenu"));
    ASSERT_TRUE(OffscreenView::RunUntil(
        engine_, [&] { return Find("MainCanvas").ActiveSelf(); }, 40 * 60));
  }
  void Level(int level) {
    engine_.Store().SetInt(ft::store_key::kLevel, level);
    ASSERT_TRUE(engine_.LoadSceneNow("MainScene"));
    ASSERT_TRUE(OffscreenView::RunUntil(
        engine_, [&] { return Find("Dialogs/InfoBox").ActiveSelf(); }, 15 * 60));
  }

 private:
  Engine& engine_;
};

glm::vec3 Middle(const Pixels& p, const RectTransform::Rect& r, float u = 0.5f, float v = 0.2f) {
  return ColorAt(p, {r.x + r.width * u, r.y + r.height * v});
}

struct ScreenCase {
  const char* name;
  std::function<void(Engine&, Screen&)> open;
  // Judges the picture; `draw` draws the engine as it is now (after a change to compare with).
  std::function<void(Engine&, Screen&, const Pixels&, const std::function<Pixels()>& draw)> judge;
};

class Screens : public ::testing::TestWithParam<ScreenCase> {
 protected:
  void SetUp() override { ASSERT_EQ(view_.Open(), ""); }
  Engine engine_;
  OffscreenView view_;
};

TEST_P(Screens, ShowWhatTheyAreFor) {
  Screen screen(engine_);
  screen.draw = [&] { view_.Draw(engine_); };
  GetParam().open(engine_, screen);
  if (::testing::Test::HasFatalFailure()) return;
  const Pixels shown = view_.Draw(engine_);
  if (const char* dir = std::getenv("FIELDTRIP_SCREENS_DIR")) {
    EXPECT_EQ(WritePng(std::filesystem::path(dir) / (std::string(GetParam().name) + ".png"), shown),
              "");
  }
  GetParam().judge(engine_, screen, shown, [&] { return view_.Draw(engine_); });
}

const ScreenCase kScreens[] = {
    {"menu",
     [](Engine& e, Screen& s) {
       e.Store().SetInt(ft::store_key::kTotalMoney, 1200);
       s.Menu();
     },
     [](Engine&, Screen& s, const Pixels& p, const auto& draw) {
       // The coin total is drawn on its plate.
       GameObject& total = s.Find("MainCanvas/CoinTotal/Total");
       total.SetActive(false);
       EXPECT_GT(ChangedShare(p, draw(), s.Rect("MainCanvas/CoinTotal/Total")), 0.02);
       total.SetActive(true);
     }},
    {"menu_exit",
     [](Engine&, Screen& s) {
       s.Menu();
       s.Press("MainCanvas/ExitButton");
     },
     [](Engine&, Screen& s, const Pixels& p, const auto&) {
       // The safe answer is the big green button; leaving is the smaller red one.
       const RectTransform::Rect no = s.Rect("ExitCanvas/NoButton"),
                                 yes = s.Rect("ExitCanvas/YesButton");
       EXPECT_GT(no.width * no.height, 1.5f * yes.width * yes.height);
       const glm::vec3 green = Middle(p, no), red = Middle(p, yes);
       EXPECT_GT(green.y, green.x + 0.2f);
       EXPECT_GT(red.x, red.y + 0.3f);
     }},
    {"menu_reset",
     [](Engine&, Screen& s) {
       s.Menu();
       s.Press("MainCanvas/ResetButton");
     },
     [](Engine& e, Screen& s, const Pixels& p, const auto& draw) {
       // The question lies over a shaded menu whose buttons are out of reach.
       s.Find("ResetDialog").SetActive(false);
       const Pixels menu = draw();
       s.Find("ResetDialog").SetActive(true);
       const RectTransform::Rect play = s.Rect("MainCanvas/SkinButton");
       EXPECT_LT(glm::length(Middle(p, play)), 0.6f * glm::length(Middle(menu, play)));
       EXPECT_FALSE(e.Store().HasKey("none"));
     }},
    {"menu_settings",
     [](Engine& e, Screen& s) {
       e.Store().SetInt(ft::store_key::kMusicVolume, 60);
       s.Menu();
       s.Press("MainCanvas/SettingsButton");
       e.Frame(1.0f / 60);
     },
     [](Engine&, Screen& s, const Pixels& p, const auto& draw) {
       // Each setting shows its value.
       for (const char* value : {"SettingsDialog/MusicValue", "SettingsDialog/SpeechButton/Value",
                                 "SettingsDialog/HandButton/Value"}) {
         GameObject& v = s.Find(value);
         v.SetActive(false);
         EXPECT_GT(ChangedShare(p, draw(), s.Rect(value)), 0.03) << value;
         v.SetActive(true);
       }
     }},
    {"level0_settings_over_pause",
     [](Engine& e, Screen& s) {
       s.Level(0);
       s.Press("Dialogs/InfoBox/OK");
       s.Seconds(0.5f);
       s.Press("ButtonsCanvas/Pause");
       s.draw();
       s.Press("Dialogs/PauseBox/Settings");
       e.Frame(1.0f / 60);
     },
     [](Engine&, Screen& s, const Pixels& p, const auto&) {
       // The settings opened from the pause box lie on top of it.
       const glm::vec3 ok = Middle(p, s.Rect("SettingsDialog/CloseButton"));
       EXPECT_GT(ok.y, ok.x + 0.2f) << "the settings' OK button is not on top";
     }},
    {"menu_gate",
     [](Engine&, Screen& s) {
       s.Menu();
       s.Press("MainCanvas/RateButton");
     },
     [](Engine& e, Screen& s, const Pixels& p, const auto& draw) {
       // The store page waits behind a question with three answers in sight.
       EXPECT_TRUE(e.Services().OpenedUrls().empty());
       for (const char* answer : {"ParentalGate/Answer0/Label", "ParentalGate/Answer2/Label"}) {
         GameObject& a = s.Find(answer);
         a.SetActive(false);
         EXPECT_GT(ChangedShare(p, draw(), s.Rect(answer)), 0.03) << answer;
         a.SetActive(true);
       }
     }},
    {"selector",
     [](Engine& e, Screen& s) {
       e.Store().SetInt(ft::store_key::kSavedLevel, 3);
       ASSERT_TRUE(e.LoadSceneNow("LevelSelector"));
       s.Seconds(2.5f);
     },
     [](Engine&, Screen& s, const Pixels& p, const auto& draw) {
       // The hint banner shows with its words.
       GameObject& label = s.Find("Canvas/LTextPanel/Ltext/Label");
       label.SetActive(false);
       EXPECT_GT(ChangedShare(p, draw(), s.Rect("Canvas/LTextPanel")), 0.05);
       label.SetActive(true);
     }},
    {"selector_locked",
     [](Engine& e, Screen& s) {
       ASSERT_TRUE(e.LoadSceneNow("LevelSelector"));
       s.Seconds(2.5f);
       s.Press("Canvas/LevelCanvas/Level6");
     },
     [](Engine&, Screen& s, const Pixels& p, const auto& draw) {
       GameObject& notice = s.Find("Canvas/LockedNotice");
       ASSERT_TRUE(notice.ActiveSelf());
       notice.SetActive(false);
       EXPECT_GT(ChangedShare(p, draw(), s.Rect("Canvas/LockedNotice")), 0.5);
       notice.SetActive(true);
     }},
    {"selector_level",
     [](Engine& e, Screen& s) {
       ASSERT_TRUE(e.LoadSceneNow("LevelSelector"));
       s.Seconds(1.0f);
       s.Press("Canvas/LevelCanvas/Level0");
       s.Seconds(2.5f);
     },
     [](Engine&, Screen& s, const Pixels& p, const auto&) {
       // The play button is the green one.
       const glm::vec3 play = Middle(p, s.Rect("LevelPanel/PlayButton"));
       EXPECT_GT(play.y, play.x + 0.2f);
     }},
    {"skins",
     [](Engine& e, Screen& s) {
       e.Store().SetInt(ft::store_key::kTotalMoney, 400);
       ASSERT_TRUE(e.LoadSceneNow("InAppPurchase"));
       s.Seconds(0.1f);
     },
     [](Engine&, Screen& s, const Pixels& p, const auto&) {
       // Skins to come: purple cards, each with its padlock.
       for (const char* card : {"Canvas/Previews/Skin0", "Canvas/Previews/Skin3"}) {
         const glm::vec3 c = Middle(p, s.Rect(card), 0.25f, 0.5f);
         EXPECT_GT(c.z, c.y + 0.2f) << card;
         const glm::vec3 lock = Middle(p, s.Rect(card), 0.5f, 0.57f);
         EXPECT_GT(lock.x, 0.8f) << card << " shows no padlock";
       }
     }},
    {"loading", [](Engine& e, Screen&) { ASSERT_TRUE(e.LoadSceneNow("Loading")); },
     [](Engine&, Screen& s, const Pixels& p, const auto&) {
       EXPECT_LT(glm::length(Middle(p, s.Rect("LoadingScreen/LoadingText"), 0.3f, 0.5f)), 1.5f);
     }},
    {"level0_info", [](Engine&, Screen& s) { s.Level(0); },
     [](Engine&, Screen& s, const Pixels& p, const auto&) {
       const glm::vec3 ok = Middle(p, s.Rect("Dialogs/InfoBox/OK"));
       EXPECT_GT(ok.z, 0.55f) << "the OK button shows in its own blue";
     }},
    {"level0_pause_over_info",
     [](Engine& e, Screen& s) {
       s.Level(0);
       s.draw();
       e.GetInput().SetButton(input::kEscape, true);
       e.Frame(1.0f / 60);
       e.GetInput().SetButton(input::kEscape, false);
       e.Frame(1.0f / 60);
     },
     [](Engine&, Screen& s, const Pixels& p, const auto& draw) {
       // Escape during the task opens the pause box on top of it: the box reads as the pause
       // box alone would.
       s.Find("Dialogs/InfoBox").SetActive(false);
       const Pixels pauseAlone = draw();
       s.Find("Dialogs/InfoBox").SetActive(true);
       EXPECT_LT(ChangedShare(p, pauseAlone, s.Rect("Dialogs/PauseBox/Resume")), 0.05);
       EXPECT_LT(ChangedShare(p, pauseAlone, s.Rect("Dialogs/PauseBox/Title")), 0.05);
     }},
    {"level0_success",
     [](Engine& e, Screen& s) {
       s.Level(0);
       s.Press("Dialogs/InfoBox/OK");
       s.Seconds(1.0f);
       // The success sequence's state: its white fade is up and the box open.
       s.Find("FadeCanvas/SuccessFade").SetActive(true);
       s.Find("Dialogs/SuccessBox").SetActive(true);
       e.Frame(1.0f / 60);
       for (int i = 0; i < 30; ++i) s.draw();  // the fade eases in
     },
     [](Engine&, Screen& s, const Pixels& p, const auto&) {
       // The box lies over the fade, not washed out by it.
       const glm::vec3 next = Middle(p, s.Rect("Dialogs/SuccessBox/Next"));
       EXPECT_GT(next.z, next.x + 0.3f) << "the Next button is washed out";
     }},
    {"level5_dialogue",
     [](Engine& e, Screen& s) {
       s.Level(5);
       s.Press("Dialogs/InfoBox/OK");
       s.Seconds(1.0f);
       s.Find("Levels/Level5/Level5Dialogue/DialoguePanel").SetActive(true);
       s.Find("Levels/Level5/Level5Dialogue/DialoguePanel/Line").Get<Text>()->text =
           "Teacher! Teacher! Our friend fell down by the pond.";
       e.Frame(1.0f / 60);
     },
     [](Engine&, Screen& s, const Pixels& p, const auto& draw) {
       // The talk leaves the walking controls in sight and in reach.
       for (const char* control :
            {"ControlsCanvas/ActionButtons/Eat", "ControlsCanvas/ActionButtons/Sprint",
             "ControlsCanvas/Joystick"}) {
         GameObject& c = s.Find(control);
         c.SetActive(false);
         EXPECT_GT(ChangedShare(p, draw(), s.Rect(control)), 0.2) << control;
         c.SetActive(true);
       }
     }},
};

INSTANTIATE_TEST_SUITE_P(Front, Screens, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ft::view::testing
