#pragma once
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Handle.hpp"

namespace ft {

// The input names the game reads. Writers (the view, the headless play-tester, tests) set raw
// values at any time; the frame's snapshot turns them into went-down / held / went-up.
namespace input {
inline constexpr std::string_view kHorizontal = "Horizontal";
inline constexpr std::string_view kVertical = "Vertical";
inline constexpr std::string_view kJump = "Jump";
inline constexpr std::string_view kSprint = "Sprint";
inline constexpr std::string_view kFire = "Fire1";
inline constexpr std::string_view kEating = "Eating";
inline constexpr std::string_view kEscape = "Escape";
inline constexpr std::string_view kN = "N";
inline constexpr std::string_view kLeftShift = "LeftShift";
// The car's driving controls (on-screen pedals and wheel, keyboard, gamepad).
inline constexpr std::string_view kThrottle = "Throttle";  // 0..1
inline constexpr std::string_view kBrake = "Brake";        // 0..1, reverses when stopped
inline constexpr std::string_view kSteer = "Steer";        // -1..1
// How far the touch pad (or the mouse with its right button) was dragged this frame, -1..1
// (a full unit is a long, fast swipe): it turns the walking camera.
inline constexpr std::string_view kLookX = "LookX";
inline constexpr std::string_view kLookY = "LookY";
}  // namespace input

// A press that reaches the game at a fixed point of the frame, whoever made it: a finger lifted
// over a button, a scenario's press, a tap on a full-screen ad or its close button.
struct UiEvent {
  enum class Kind { PressButton, CloseAd, ClickAd };
  Kind kind = Kind::PressButton;
  Handle target;  // the button's object for PressButton
  // Where on the screen, in reference pixels (a replay records it); 0, 0 for a scenario's press.
  float x = 0.0f;
  float y = 0.0f;
};

class Input {
 public:
  // Writers.
  void SetAxis(std::string_view name, float value);
  void SetButton(std::string_view name, bool held);
  // Releases every button and centres every axis.
  void ReleaseAll();

  // Queues a press for the engine to dispatch in its next frame, in the order queued.
  void Queue(UiEvent event) { queued_.push_back(event); }
  // Hands over the queued presses (the engine, once a frame).
  std::vector<UiEvent> TakeQueued() { return std::exchange(queued_, {}); }
  const std::vector<UiEvent>& Queued() const { return queued_; }

  // Turns the written values into this frame's state; the engine calls it first in a frame.
  void Snapshot();

  // What the writers have written for the next snapshot, by name: a replay records it each
  // frame and writes it back in place of the writers'.
  struct ButtonWrite {
    bool held = false;
    bool tapped = false;  // went down since the last snapshot (a tap shorter than a frame)
    friend bool operator==(const ButtonWrite&, const ButtonWrite&) = default;
  };
  struct Written {
    std::map<std::string, float> axes;
    std::map<std::string, ButtonWrite> buttons;
  };
  Written GetWritten() const;
  void SetWritten(const Written& written);

  // Readers (this frame's snapshot). Keys and buttons share one namespace of names.
  float GetAxis(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  bool GetKey(std::string_view name) const { return GetButton(name); }
  bool GetKeyUp(std::string_view name) const { return GetButtonUp(name); }

 private:
  struct Button {
    bool written = false;
    bool held = false;
    bool down = false;
    bool up = false;
    bool pressedSinceSnapshot = false;  // a tap shorter than a frame still counts once
  };
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class V>
  using Map = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;
  Map<float> writtenAxes_;
  Map<float> axes_;
  Map<Button> buttons_;
  std::vector<UiEvent> queued_;
};

}  // namespace ft
