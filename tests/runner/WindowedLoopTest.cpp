/*
 * Drives an engine and an SDL window through WindowedLoop one Step at a time, to check when a pass
 * advances the game, when it ends the run and which button a click reaches. Tests queue SDL events
 * or clicks, and the next Step takes them in; the frame count, the pressed buttons and the
 * engine's hold show the outcome. A Game bundles engine and window. Widgets must have been drawn
 * once before a click can find them.
 */
#include "runner/WindowedLoop.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "platform/Engine.hpp"
#include "platform/ads/SimulatedAdNetworks.hpp"
#include "platform/ui/Button.hpp"
#include "view/AdOverlay.hpp"
#include "view/GameWindow.hpp"
#include "view/UiLayout.hpp"

namespace ft::runner {
namespace {

// The ad test works out the close button's place from this same size, so the window has to open
// with it.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// A full-screen button "Back", a "Go" button in the middle and one under a panel at the top left.
constexpr const char* kButtons = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"},
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
   "children": [
    {"name": "Back", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "sprite": "menu_background"}, {"type": "Button"}]},
    {"name": "Go", "components": [
      {"type": "RectTransform", "sizeDelta": [300, 120]},
      {"type": "Image", "sprite": "button"}, {"type": "Button"}]},
    {"name": "Hidden", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [200, -100], "sizeDelta": [200, 100]},
      {"type": "Image", "sprite": "button"}, {"type": "Button"}]},
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [200, -100], "sizeDelta": [400, 200]},
      {"type": "Image", "sprite": "panel"}]}
  ]}]})";

// SDL copies the event into its queue, so a local one will do.
void PushWindowEvent(Uint8 which, Uint32 windowId) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  e.window.windowID = windowId;
  SDL_PushEvent(&e);
}

// SDL_Event is a union: only the member that belongs to the type may be filled in, and each keeps
// its window id in a place of its own.
void PushEvent(Uint32 type, Uint32 windowId) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_WINDOWEVENT) {
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    e.window.windowID = windowId;
  } else if (type == SDL_KEYDOWN) {
    e.key.windowID = windowId;
    e.key.keysym.scancode = SDL_SCANCODE_SPACE;
  } else if (type == SDL_MOUSEBUTTONDOWN) {
    e.button.windowID = windowId;
    e.button.button = SDL_BUTTON_RIGHT;
  } else if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = windowId;
  } else if (type == SDL_FINGERDOWN) {
    e.tfinger.windowID = windowId;
  }
  SDL_PushEvent(&e);
}

// An engine and a small window on it.
struct Game {
  // A constructor cannot use gtest's ASSERT macros, so the outcome of Open is kept in `opened`,
  // where "" means success. Check it before using the window.
  Game() {
    view::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.sound = false;
    opened = window.Open(options);
  }
  // The queue belongs to the process, not to the window: events left over would reach the next
  // test's loop.
  ~Game() { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

  // Runs frames of the engine alone (no window) until done, at most maxFrames.
  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    // `done` is asked before each frame, so a condition that already holds costs no frame.
    for (int i = 0; i < maxFrames && !done(); ++i) engine.Frame(1.0f / 60);
    return done();
  }
  // A full-screen ad holds the engine.
  bool ShowAd() {
    // Allows 600 frames, 10 s of engine time, for the video to get ready and 60 frames, 1 s, for
    // the hold to begin. No window events are read meanwhile, as the loop is not involved.
    auto& ads = ads::SimulatedAdNetworks::Install(engine, ads::AdMode::Ready);
    ads.Videos().Initialize("1234567");
    if (!RunUntil([&] { return ads.Videos().IsReady(); }, 600)) return false;
    ads.Videos().Show();
    return RunUntil([&] { return engine.IsHeld(); }, 60);
  }

  // Members are destroyed in reverse order, so the window goes before the engine.
  Engine engine;
  view::GameWindow window;
  std::string opened;
};

class WindowedLoopTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running on a window that did not open.
  void SetUp() override { ASSERT_EQ(game_.opened, ""); }

  // Must stay ahead of the two references, which are bound to its parts in order of declaration.
  Game game_;
  Engine& engine_ = game_.engine;
  view::GameWindow& window_ = game_.window;
};

// Runs three ways of ending against four states, twelve runs, each with a fresh Game because a
// loop that has quit is of no further use to the next.
TEST(WindowedLoopEndTest, CloseButtonAndSignalsEndTheRunAtOnceInEveryState) {
  const struct {
    const char* state;
    std::function<bool(Game&)> enter;
  } states[] = {
      {"booting", [](Game& g) { return g.engine.LoadSceneNow("MainMenu"); }},
      {"paused",
       [](Game& g) {
         g.engine.SetTimeScale(0.0f);
         return g.engine.LoadSceneFromText(kButtons);
       }},
      {"held by a full-screen ad",
       [](Game& g) { return g.engine.LoadSceneFromText(kButtons) && g.ShowAd(); }},
      {"in the background",
       [](Game& g) {
         // Only queued here; the first Step takes it in and puts the window in the background.
         PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, g.window.WindowId());
         return g.engine.LoadSceneFromText(kButtons);
       }},
  };
  const struct {
    const char* way;
    std::function<void(Uint32 windowId)> end;
  } ways[] = {
      {"SIGTERM", [](Uint32) { std::raise(SIGTERM); }},
      {"SIGINT", [](Uint32) { std::raise(SIGINT); }},
      {"the close button", [](Uint32 id) { PushWindowEvent(SDL_WINDOWEVENT_CLOSE, id); }},
  };
  for (const auto& way : ways) {
    for (const auto& state : states) {
      SCOPED_TRACE(std::string(state.state) + ", " + way.way);
      Game game;
      ASSERT_EQ(game.opened, "");
      struct sigaction current {};
      for (int signal : {SIGTERM, SIGINT}) {
        // Without a new action, sigaction only reads the current one. Under the default action the
        // raise below would kill the whole test program instead of failing one case.
        ASSERT_EQ(sigaction(signal, nullptr, &current), 0);
        ASSERT_NE(current.sa_handler, SIG_DFL) << "SDL turns signal " << signal << " into a quit";
      }
      ASSERT_TRUE(state.enter(game));
      WindowedLoop loop(game.engine, game.window, 60, false);
      ASSERT_TRUE(loop.Step());
      // Read after the first pass, so that only a frame run after the request would change it.
      const std::uint64_t frames = game.engine.FrameCount();
      way.end(game.window.WindowId());
      EXPECT_FALSE(loop.Step()) << "the next pass ends the run";
      EXPECT_TRUE(loop.Quit());
      EXPECT_EQ(game.engine.FrameCount(), frames) << "no frame after the request";
    }
  }
}

TEST_F(WindowedLoopTest, FocusLossHoldsTheGameUntilFocusExposureOrInputBringsItBack) {
  ASSERT_TRUE(engine_.LoadSceneFromText(kButtons));
  WindowedLoop loop(engine_, window_, 60, false);
  const struct {
    const char* what;
    Uint32 type;
    Uint8 windowEvent;  // for SDL_WINDOWEVENT
  } backs[] = {
      {"focus gained", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED},
      {"the window exposed", SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED},
      {"a key", SDL_KEYDOWN, 0},
      {"a mouse button", SDL_MOUSEBUTTONDOWN, 0},
      {"the mouse moved", SDL_MOUSEMOTION, 0},
      {"a finger", SDL_FINGERDOWN, 0},
  };
  for (const auto& back : backs) {
    SCOPED_TRACE(back.what);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, window_.WindowId());
    // The focus loss is still in the queue: the pass that reads it must already run no frame.
    const std::uint64_t frames = engine_.FrameCount();
    EXPECT_TRUE(loop.Step());
    EXPECT_TRUE(window_.InBackground());
    EXPECT_EQ(engine_.FrameCount(), frames) << "nothing advances in the background";
    if (back.type == SDL_WINDOWEVENT)
      PushWindowEvent(back.windowEvent, window_.WindowId());
    else
      PushEvent(back.type, window_.WindowId());
    // The pass that reads the event also runs a frame, and just one: time spent in the background
    // is not made up. It leaves the window in the foreground for the next entry.
    EXPECT_TRUE(loop.Step());
    EXPECT_FALSE(window_.InBackground());
    EXPECT_EQ(engine_.FrameCount(), frames + 1);
  }
}

// Press aims at the middle of the widget, whatever lies on top there. Hidden, 200x100, shares its
// middle with Panel, 400x200, which is no button yet stops the click from falling through to Back.
TEST_F(WindowedLoopTest, ClicksReachTheTopmostButtonUnderThemInsideTheNextFrame) {
  ASSERT_TRUE(engine_.LoadSceneFromText(kButtons));
  WindowedLoop loop(engine_, window_, 60, false);
  ASSERT_TRUE(loop.Step());  // drawn once, so the window knows where its widgets are
  const struct {
    const char* button;
    const char* reached;  // empty: none
  } cases[] = {
      {"Canvas/Go", "Canvas/Go"},
      {"Canvas/Hidden", ""},         // the panel over it takes the click
      {"Canvas/Back", "Canvas/Go"},  // its centre is under Go
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    loop.Press(*engine_.GetWorld().FindPath(c.button));
    ASSERT_TRUE(loop.Step());
    // Tests for an empty string. Hidden comes right after Go, so a press that outlived its frame
    // would show up here.
    if (*c.reached) {
      ASSERT_EQ(engine_.PressedButtons().size(), 1u);
      EXPECT_EQ(engine_.PressedButtons().front(),
                engine_.GetWorld().FindPath(c.reached)->GetHandle());
    } else {
      EXPECT_TRUE(engine_.PressedButtons().empty());
    }
  }
}

TEST_F(WindowedLoopTest, AFullScreenAdTakesEveryClickAndItsCloseButtonEndsTheHold) {
  ASSERT_TRUE(engine_.LoadSceneFromText(kButtons));
  ASSERT_TRUE(game_.ShowAd());
  WindowedLoop loop(engine_, window_, 60, false);
  ASSERT_TRUE(loop.Step());
  loop.Press(*engine_.GetWorld().FindPath("Canvas/Go"));
  ASSERT_TRUE(loop.Step());
  EXPECT_TRUE(engine_.PressedButtons().empty()) << "the ad covers the buttons";
  EXPECT_TRUE(engine_.IsHeld()) << "a tap on the ad does not close it";
  const RectTransform::Rect close = view::AdOverlay::CloseButton(view::UiLayout(kWidth, kHeight));
  // Aims at the middle of the close button; the same Step that takes the click must end the hold.
  loop.ClickAt({close.x + close.width / 2, close.y + close.height / 2});
  ASSERT_TRUE(loop.Step());
  EXPECT_FALSE(engine_.IsHeld());
}

}  // namespace
}  // namespace ft::runner
