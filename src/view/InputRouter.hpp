#pragma once
#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Handle.hpp"
#include "platform/Input.hpp"
#include "platform/Math.hpp"
#include "view/UiScene.hpp"

namespace ft {
class TouchControl;
}  // namespace ft

namespace ft::view {

class UiLayout;

// Turns the keyboard, the mouse, touches and a gamepad into the game's input names, and queues
// presses of the scene's buttons for the game's next frame. Every finger is its own pointer, so one
// walks with the joystick while another turns the camera on the touch pad or holds Jump; fingers
// lift in any order, and one that slides off the window keeps what it held until it lifts.
class InputRouter {
 public:
  static constexpr int kMousePointer = -1;
  // The event a platform sends when it takes a finger back (a browser's touchcancel): the
  // finger lets go without pressing the button under it. Its user.code carries the finger's id.
  static Uint32 FingerCancelEvent();
  static constexpr float kStickDeadZone = 0.2f;
  // A drag over the touch pad of this many reference pixels in a frame is a full look axis.
  static constexpr float kLookPixelsPerUnit = 100.0f;

  // Window and device events; the widgets are those drawn last frame, top last.
  void OnEvent(const SDL_Event& event, const UiLayout& layout,
               const std::vector<WidgetEntry>& widgets);

  // Pointers in reference pixels (tests and the event handler).
  void PointerDown(long long id, Vec2 at, const std::vector<WidgetEntry>& widgets);
  void PointerMove(long long id, Vec2 at);
  void PointerUp(long long id, Vec2 at);
  // The finger was taken away: what it held lets go and no button is pressed.
  void PointerCancel(long long id) { pointers_.erase(id); }
  // Queues a press that did not come from a pointer over a button (a tap on an ad).
  void Queue(UiEvent event) { queued_.push_back(event); }
  void KeyDown(SDL_Scancode key) {
    keys_.insert(key);
    tapped_.insert(key);
  }
  void KeyUp(SDL_Scancode key) { keys_.erase(key); }
  // Lets go of everything (the window lost focus).
  void ReleaseAll();

  // Writes this frame's values and queued presses into the game's input; drags are used up. Held
  // turns (arrow keys, the right stick) turn by their rate over the frame's real seconds.
  void Write(Input& input, float frameSeconds);
  // Where a joystick's knob sits, each axis -1..1.
  Vec2 Knob(const TouchControl& control) const;

 private:
  struct Pointer {
    enum class Holds { Nothing, Button, Control } holds = Holds::Nothing;
    Handle target;  // the button's or the control's object
    Vec2 at{0.0f};
    Vec2 dragged{0.0f};  // since the last Write
  };
  Vec2 JoystickValue(const Pointer& p, const TouchControl& control) const;
  void OpenGamepad(int deviceIndex);
  void GamepadInto(std::map<std::string, float>& axes, std::map<std::string, bool>& buttons,
                   float frameSeconds) const;

  std::set<SDL_Scancode> keys_;
  // Keys that went down since the last Write: a tap let go before the frame still presses its
  // button once (a quick jump or strike).
  std::set<SDL_Scancode> tapped_;
  std::map<long long, Pointer> pointers_;
  std::vector<UiEvent> queued_;
  std::set<std::string> axesWritten_;
  std::set<std::string> buttonsWritten_;
  SDL_GameController* gamepad_ = nullptr;
  Vec2 mouseLook_{0.0f};
  bool rightDragging_ = false;
};

}  // namespace ft::view
