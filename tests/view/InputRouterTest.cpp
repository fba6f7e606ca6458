#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/TouchControl.hpp"
#include "view/InputRouter.hpp"
#include "view/UiLayout.hpp"
#include "view/UiScene.hpp"

namespace ft::view {
namespace {

// A canvas with a joystick at the bottom-left, a Jump hold-button and a touch pad at the
// right, a "Go" button in the middle, and a panel over the top-right corner shielding a button.
constexpr const char* kControls = R"({"objects": [
  {"name": "Counter", "components": [{"type": "AudioSource"}]},
  {"name": "Walker", "components": [{"type": "CameraTurn", "axis": "LookX", "degreesPerUnit": 20}]},
  {"name": "Canvas", "components": [{"type": "Canvas"},
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
   "children": [
    {"name": "Stick", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [200, 200], "sizeDelta": [200, 200]},
      {"type": "Image", "sprite": "joystick"}, {"type": "TouchControl", "kind": "joystick"}]},
    {"name": "Pad", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "TouchControl", "kind": "touchpad", "horizontalAxis": "LookX", "verticalAxis": "LookY"}]},
    {"name": "Jump", "components": [
      {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-150, 150], "sizeDelta": [160, 160]},
      {"type": "Image", "sprite": "jump"}, {"type": "TouchControl", "kind": "button", "inputName": "Jump"}]},
    {"name": "Go", "components": [
      {"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [300, 120]},
      {"type": "Image", "sprite": "button"}, {"type": "Button"}]},
    {"name": "Hidden", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [200, -100], "sizeDelta": [200, 100]},
      {"type": "Image", "sprite": "button"}, {"type": "Button"}]},
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [200, -100], "sizeDelta": [400, 200]},
      {"type": "Image", "sprite": "panel"}]}
  ]}]})";

class InputRouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine_.LoadSceneFromText(kControls));
    engine_.Frame(1.0f / 60);
    widgets_ = CollectWidgets(engine_.GetWorld());
    for (const char* name : {"Go", "Hidden"})
      engine_.GetWorld()
          .FindPath(std::string("Canvas/") + name)
          ->Get<Button>()
          ->AddListener(*engine_.GetWorld().FindPath("Counter")->Components().front(),
                        [this, name] { clicks_.push_back(name); });
  }
  void Frame(float seconds = 1.0f / 60) {
    router_.Write(engine_.GetInput(), seconds);
    engine_.Frame(seconds);
  }
  // The walking camera's heading in degrees about the up axis.
  float Heading() {
    const Vec3 f = engine_.GetWorld().FindPath("Walker")->transform().Forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
  const Input& In() { return engine_.GetInput(); }

  Engine engine_;
  InputRouter router_;
  std::vector<WidgetEntry> widgets_;
  std::vector<std::string> clicks_;
};

TEST_F(InputRouterTest, ButtonClicksInTheNextFrameWhenReleasedOverItAndNotWhenTheFingerSlidesOff) {
  const Vec2 go{960 - 300, 540};
  router_.PointerDown(1, go, widgets_);
  Frame();
  EXPECT_TRUE(clicks_.empty()) << "a press clicks on release";
  router_.PointerUp(1, go + Vec2(10, 5));
  EXPECT_TRUE(clicks_.empty()) << "the click runs in the game's frame, not in the event pump";
  Frame();
  EXPECT_EQ(clicks_, std::vector<std::string>{"Go"});
  router_.PointerDown(2, go, widgets_);
  router_.PointerMove(2, go + Vec2(400, 0));
  router_.PointerUp(2, go + Vec2(400, 0));
  Frame();
  EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(InputRouterTest, PictureOverAButtonShieldsIt) {
  router_.PointerDown(1, {200, 980}, widgets_);
  router_.PointerUp(1, {200, 980});
  Frame();
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(InputRouterTest, AQueuedPressIsDroppedWhenItsButtonCannotBePressedByTheFrame) {
  const Vec2 go{960 - 300, 540};
  router_.PointerDown(1, go, widgets_);
  router_.PointerUp(1, go);
  engine_.GetWorld().FindPath("Canvas/Go")->Get<Button>()->interactable = false;
  Frame();
  EXPECT_TRUE(clicks_.empty());
  EXPECT_TRUE(engine_.PressedButtons().empty());
}

TEST_F(InputRouterTest, OneFingerWalksWhileAnotherHoldsJumpAndAThirdTurnsTheCamera) {
  // The stick's centre is at (200, 200) and its radius 100: a finger right of centre by 50.
  router_.PointerDown(1, {200, 200}, widgets_);
  router_.PointerMove(1, {250, 200});
  router_.PointerDown(2, {1920 - 150, 150}, widgets_);
  router_.PointerDown(3, {1500, 700}, widgets_);
  router_.PointerMove(3, {1530, 690});
  Frame();
  EXPECT_NEAR(In().GetAxis("Horizontal"), 0.5f, 1e-4f);
  EXPECT_NEAR(In().GetAxis("Vertical"), 0.0f, 1e-4f);
  EXPECT_TRUE(In().GetButtonDown("Jump"));
  EXPECT_FLOAT_EQ(In().GetAxis("LookX"), 0.3f);
  EXPECT_FLOAT_EQ(In().GetAxis("LookY"), -0.1f);
  // A still finger turns nothing; a stick pushed past its rim reads one.
  router_.PointerMove(1, {200, 500});
  Frame();
  EXPECT_FLOAT_EQ(In().GetAxis("LookX"), 0.0f);
  EXPECT_NEAR(In().GetAxis("Vertical"), 1.0f, 1e-4f);
  router_.PointerUp(1, {200, 500});
  router_.PointerUp(2, {1920 - 150, 150});
  Frame();
  EXPECT_FLOAT_EQ(In().GetAxis("Vertical"), 0.0f);
  EXPECT_TRUE(In().GetButtonUp("Jump"));
}

// Fingers as the window's events carry them, in fractions of a 960x540 window: each finger holds
// its own control whichever lifts first, one that slides off the window keeps its stick pushed,
// and one the platform takes back lets go without pressing the button under it.
class FingerEventsTest : public InputRouterTest {
 protected:
  void Finger(Uint32 type, long long id, Vec2 reference) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = reference.x / 1920.0f;
    e.tfinger.y = 1.0f - reference.y / 1080.0f;
    router_.OnEvent(e, layout_, widgets_);
  }
  void Cancel(long long id) {
    SDL_Event e{};
    e.type = InputRouter::FingerCancelEvent();
    e.user.code = int(id);
    router_.OnEvent(e, layout_, widgets_);
  }
  const UiLayout layout_{960, 540};
};

TEST_F(FingerEventsTest, TwoFingersLiftingInEitherOrderEachReleaseOnlyTheirOwnControl) {
  // The stick's centre is at (200, 200), its radius 100; the pad covers the right half.
  for (const bool stickLiftsFirst : {true, false}) {
    Finger(SDL_FINGERDOWN, 7, {200, 200});
    Finger(SDL_FINGERMOTION, 7, {200, 260});
    Finger(SDL_FINGERDOWN, 8, {1500, 500});
    Finger(SDL_FINGERMOTION, 8, {1550, 500});
    Frame();
    EXPECT_NEAR(In().GetAxis("Vertical"), 0.6f, 1e-3f) << stickLiftsFirst;
    EXPECT_NEAR(In().GetAxis("LookX"), 0.5f, 1e-3f) << stickLiftsFirst;
    Finger(SDL_FINGERUP, stickLiftsFirst ? 7 : 8,
           stickLiftsFirst ? Vec2{200, 260} : Vec2{1550, 500});
    Finger(SDL_FINGERMOTION, 8, {1570, 500});
    Frame();
    if (stickLiftsFirst) {
      EXPECT_FLOAT_EQ(In().GetAxis("Vertical"), 0.0f);
      EXPECT_NEAR(In().GetAxis("LookX"), 0.2f, 1e-3f) << "the pad's finger still turns";
    } else {
      EXPECT_NEAR(In().GetAxis("Vertical"), 0.6f, 1e-3f) << "the stick's finger still walks";
      EXPECT_FLOAT_EQ(In().GetAxis("LookX"), 0.0f);
    }
    Finger(SDL_FINGERUP, stickLiftsFirst ? 8 : 7, {200, 260});
    Frame();
    EXPECT_FLOAT_EQ(In().GetAxis("Vertical"), 0.0f) << stickLiftsFirst;
    EXPECT_FLOAT_EQ(In().GetAxis("LookX"), 0.0f) << stickLiftsFirst;
  }
}

TEST_F(FingerEventsTest, AFingerOffTheWindowKeepsTheStickPushedUntilItLifts) {
  Finger(SDL_FINGERDOWN, 1, {200, 200});
  Finger(SDL_FINGERMOTION, 1, {-400, 200});  // well past the window's left edge
  Frame();
  EXPECT_NEAR(In().GetAxis("Horizontal"), -1.0f, 1e-4f);
  Finger(SDL_FINGERUP, 1, {-400, 200});
  Frame();
  EXPECT_FLOAT_EQ(In().GetAxis("Horizontal"), 0.0f);
}

TEST_F(FingerEventsTest, AFingerTakenBackPressesNothingAndLetsGoOfItsHold) {
  const Vec2 go{960 - 300, 540};
  Finger(SDL_FINGERDOWN, 1, go);
  Finger(SDL_FINGERDOWN, 2, {1920 - 150, 150});
  Frame();
  EXPECT_TRUE(In().GetButton("Jump"));
  Cancel(1);
  Cancel(2);
  // The platform's own lift follows the cancel, over the button: it must not click.
  Finger(SDL_FINGERUP, 1, go);
  Frame();
  Frame();
  EXPECT_TRUE(clicks_.empty());
  EXPECT_FALSE(In().GetButton("Jump"));
  Finger(SDL_FINGERDOWN, 3, go);
  Finger(SDL_FINGERUP, 3, go);
  Frame();
  EXPECT_EQ(clicks_, std::vector<std::string>{"Go"}) << "a finger lifted as usual clicks";
}

struct KeyCase {
  SDL_Scancode key;
  const char* name;
  float axis;  // 0: a button
};

TEST_F(InputRouterTest, KeysDriveTheWalkingAndDrivingNames) {
  const KeyCase cases[] = {
      {SDL_SCANCODE_W, "Vertical", 1},
      {SDL_SCANCODE_UP, "Throttle", 1},
      {SDL_SCANCODE_S, "Vertical", -1},
      {SDL_SCANCODE_DOWN, "Brake", 1},
      {SDL_SCANCODE_A, "Horizontal", -1},
      {SDL_SCANCODE_LEFT, "Steer", -1},
      {SDL_SCANCODE_D, "Steer", 1},
      {SDL_SCANCODE_RIGHT, "LookX", 7.2f / 60},
      {SDL_SCANCODE_LEFT, "LookX", -7.2f / 60},
      {SDL_SCANCODE_RIGHT, "Steer", 1},
      {SDL_SCANCODE_SPACE, "Jump", 0},
      {SDL_SCANCODE_LSHIFT, "Sprint", 0},
      {SDL_SCANCODE_LSHIFT, "LeftShift", 0},
      {SDL_SCANCODE_F, "Fire1", 0},
      {SDL_SCANCODE_E, "Eating", 0},
      {SDL_SCANCODE_ESCAPE, "Escape", 0},
      {SDL_SCANCODE_AC_BACK, "Escape", 0},
      {SDL_SCANCODE_N, "N", 0},
  };
  for (const KeyCase& c : cases) {
    router_.KeyDown(c.key);
    Frame();
    if (c.axis != 0)
      EXPECT_FLOAT_EQ(In().GetAxis(c.name), c.axis) << SDL_GetScancodeName(c.key);
    else
      EXPECT_TRUE(In().GetButton(c.name)) << SDL_GetScancodeName(c.key);
    router_.KeyUp(c.key);
    Frame();
    EXPECT_FLOAT_EQ(In().GetAxis(c.name), 0.0f) << SDL_GetScancodeName(c.key);
    EXPECT_FALSE(In().GetButton(c.name)) << SDL_GetScancodeName(c.key);
  }
}

// A key pressed and let go between two frames still presses its button for one frame (a quick
// tap of Space jumps); an axis key tapped that quickly moves nothing.
TEST_F(InputRouterTest, AKeyTappedBetweenFramesPressesItsButtonForOneFrame) {
  router_.KeyDown(SDL_SCANCODE_SPACE);
  router_.KeyUp(SDL_SCANCODE_SPACE);
  router_.KeyDown(SDL_SCANCODE_W);
  router_.KeyUp(SDL_SCANCODE_W);
  Frame();
  EXPECT_TRUE(In().GetButtonDown("Jump"));
  EXPECT_FLOAT_EQ(In().GetAxis("Vertical"), 0.0f);
  Frame();
  EXPECT_FALSE(In().GetButton("Jump"));
  EXPECT_TRUE(In().GetButtonUp("Jump"));
  Frame();
  EXPECT_FALSE(In().GetButtonDown("Jump"));
}

// A held arrow turns the walking camera at one speed whatever the frame cap: a second of frames
// turns it by the same angle at 30, 60 and 144 frames a second.
TEST_F(InputRouterTest, ArrowKeysTurnAtOneSpeedAtAnyFrameRate) {
  struct Case {
    SDL_Scancode key;
    int fps;
    float degrees;  // after one second held
  };
  const Case cases[] = {{SDL_SCANCODE_RIGHT, 30, 144},
                        {SDL_SCANCODE_RIGHT, 60, 144},
                        {SDL_SCANCODE_RIGHT, 144, 144},
                        {SDL_SCANCODE_LEFT, 144, -144}};
  for (const Case& c : cases) {
    const float start = Heading();
    router_.KeyDown(c.key);
    for (int i = 0; i < c.fps / 2; ++i) Frame(1.0f / float(c.fps));
    const float halfway = Heading();
    for (int i = c.fps / 2; i < c.fps; ++i) Frame(1.0f / float(c.fps));
    router_.KeyUp(c.key);
    Frame(1.0f / float(c.fps));
    // Headings wrap at 180 degrees: compare the turn in two halves of 72 degrees each.
    EXPECT_NEAR(std::remainder(halfway - start, 360.0f), c.degrees / 2, 0.5f) << c.fps << " fps";
    EXPECT_NEAR(std::remainder(Heading() - halfway, 360.0f), c.degrees / 2, 0.5f)
        << c.fps << " fps";
  }
}

// A right-button mouse drag turns as far as the same drag over the touch pad, however the
// drag is split into frames.
TEST_F(InputRouterTest, RightMouseDragTurnsByTheDistanceDragged) {
  const UiLayout layout(1920, 1080);
  auto mouse = [&](Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    router_.OnEvent(e, layout, widgets_);
  };
  auto move = [&](int dx) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    router_.OnEvent(e, layout, widgets_);
  };
  const struct {
    int frames;
    int pixelsEachFrame;
  } cases[] = {{1, 50}, {5, 10}, {25, 2}};
  for (const auto& c : cases) {
    const float start = Heading();
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    for (int i = 0; i < c.frames; ++i) {
      move(c.pixelsEachFrame);
      Frame();
    }
    mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
    move(300);  // the button is up: no turn
    Frame();
    // 50 pixels is half a look unit of the touch pad: 10 degrees.
    EXPECT_NEAR(std::remainder(Heading() - start, 360.0f), 10.0f, 0.01f) << c.frames;
  }
}

// A key let go is released once; after that the window leaves the names it is not driving to
// the other writers of the input (a scenario's holds, the play-tester's hands).
TEST_F(InputRouterTest, WhatAnotherWriterHoldsStandsWhileTheWindowIsSilent) {
  router_.KeyDown(SDL_SCANCODE_UP);
  Frame();
  router_.KeyUp(SDL_SCANCODE_UP);
  Frame();
  EXPECT_FLOAT_EQ(In().GetAxis("Throttle"), 0.0f);
  for (int frame = 0; frame < 3; ++frame) {
    engine_.GetInput().SetAxis("Throttle", 0.5f);
    engine_.GetInput().SetAxis("LookX", 0.25f);
    engine_.GetInput().SetButton("Fire1", true);
    Frame();
    EXPECT_FLOAT_EQ(In().GetAxis("Throttle"), 0.5f) << frame;
    EXPECT_FLOAT_EQ(In().GetAxis("LookX"), 0.25f) << frame;
    EXPECT_TRUE(In().GetButton("Fire1")) << frame;
  }
}

TEST_F(InputRouterTest, KeyboardAndStickTogetherStayWithinOne) {
  router_.KeyDown(SDL_SCANCODE_D);
  router_.PointerDown(1, {300, 200}, widgets_);
  Frame();
  EXPECT_FLOAT_EQ(In().GetAxis("Horizontal"), 1.0f);
  router_.ReleaseAll();
  Frame();
  EXPECT_FLOAT_EQ(In().GetAxis("Horizontal"), 0.0f);
}

}  // namespace
}  // namespace ft::view
