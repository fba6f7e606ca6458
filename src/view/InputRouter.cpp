/*
 * Turns SDL events into the named axes and buttons the engine reads. OnEvent only updates state as
 * events arrive: keys, pointers, mouse look and queued clicks. Write, called once a frame, sums
 * that state with the gamepad's, which is polled there, and sends the result to Input. It also
 * remembers which names it set, so that it can release them when their source falls silent.
 */
#include "view/InputRouter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TouchControl.hpp"
#include "view/KeyBindings.hpp"
#include "view/UiLayout.hpp"

namespace ft::view {

namespace {

// Pointers keep handles, not object pointers, because a widget can be hidden or removed while a
// finger is down. It is looked up again at each use, and null means it no longer counts.
GameObject* Live(Handle h) {
  GameObject* o = ResolveObject(h);
  return o && o->ActiveInHierarchy() && !o->IsRemoving() ? o : nullptr;
}

RectTransform::Rect RectOf(const GameObject& o) {
  const RectTransform* r = o.Get<RectTransform>();
  return r ? r->ScreenRect() : RectTransform::Rect{};
}

float Stick(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  const float v = float(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
  // Values inside the dead zone become 0 and the rest are not rescaled, so the output jumps from 0
  // to the zone's edge. The clamp is for SDL's lowest value, -32768, which divides to slightly
  // below -1.
  return std::abs(v) < InputRouter::kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

}  // namespace

Uint32 InputRouter::FingerCancelEvent() {
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

void InputRouter::PointerDown(long long id, Vec2 at, const std::vector<WidgetEntry>& widgets) {
  Pointer p;
  p.at = at;
  // The topmost widget under the finger that takes touches decides; a picture over a button
  // shields it, as it looks.
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    if (it->shade) break;  // a modal dialog's shade keeps presses from what lies below
    if (!it->rect.Contains(at)) continue;
    const GameObject& o = *it->object;
    if (o.Get<TouchControl>()) {
      p.holds = Pointer::Holds::Control;
      p.target = o.GetHandle();
      break;
    }
    if (const Button* b = o.Get<Button>()) {
      // A button that cannot be pressed still ends the search, so the press does not fall through
      // to a widget beneath it.
      if (b->CanPress()) {
        p.holds = Pointer::Holds::Button;
        p.target = o.GetHandle();
      }
      break;
    }
    if (const Image* image = o.Get<Image>(); image && image->IsEnabled() && image->raycastTarget)
      break;
  }
  // Stored even when it hit nothing, replacing any older press with the same id; such a pointer
  // holds no target and adds no input.
  pointers_[id] = p;
}

void InputRouter::PointerMove(long long id, Vec2 at) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // Movement adds up until Write consumes it, so several motion events in one frame all count:
  // steps of 3 and 5 give 8.
  it->second.dragged += at - it->second.at;
  it->second.at = at;
}

void InputRouter::PointerUp(long long id, Vec2 at) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // Copied because erasing invalidates the iterator. Removing the entry is all it takes to let go
  // of a control, as Write then no longer finds it.
  const Pointer p = it->second;
  pointers_.erase(it);
  // A button clicks when the finger lifts over it, so a slip off it cancels.
  if (p.holds != Pointer::Holds::Button) return;
  if (GameObject* o = Live(p.target); o && RectOf(*o).Contains(at))
    queued_.push_back(UiEvent{UiEvent::Kind::PressButton, p.target, at.x, at.y});
}

// The lists of names written are kept on purpose-relevant grounds: the next Write finds those
// names silent and sends their release. An open gamepad stays open and is still polled.
void InputRouter::ReleaseAll() {
  keys_.clear();
  tapped_.clear();
  queued_.clear();
  pointers_.clear();
  mouseLook_ = {0, 0};
  rightDragging_ = false;
}

Vec2 InputRouter::JoystickValue(const Pointer& p, const TouchControl& control) const {
  const RectTransform::Rect r = RectOf(control.gameObject());
  const Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  // Half the width is the radius for both directions, at least 1 to avoid dividing by zero. On a
  // stick 200 wide, a finger at (150, 200) from the centre gives (1.5, 2), of length 2.5, which is
  // cut to (0.6, 0.8).
  Vec2 v = (p.at - centre) / std::max(r.width * 0.5f, 1.0f);
  const float length = glm::length(v);
  return length > 1.0f ? v / length : v;
}

Vec2 InputRouter::Knob(const TouchControl& control) const {
  for (const auto& [id, p] : pointers_)
    if (p.holds == Pointer::Holds::Control && p.target == control.gameObject().GetHandle())
      return JoystickValue(p, control);
  return {0, 0};
}

void InputRouter::GamepadInto(std::map<std::string, float>& axes,
                              std::map<std::string, bool>& buttons, float frameSeconds) const {
  if (!gamepad_) return;
  const float x = Stick(gamepad_, SDL_CONTROLLER_AXIS_LEFTX);
  // SDL counts stick-down as positive, while the game's vertical axis counts up, hence the minus.
  const float y = -Stick(gamepad_, SDL_CONTROLLER_AXIS_LEFTY);
  axes[std::string(input::kHorizontal)] += x;
  axes[std::string(input::kVertical)] += y;
  axes[std::string(input::kSteer)] += x;
  // The pedals take the stronger of trigger and stick, not their sum. A stick pulled to y = -0.6
  // with both triggers free gives throttle 0 and brake 0.6.
  axes[std::string(input::kThrottle)] +=
      std::max(Stick(gamepad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT), std::max(y, 0.0f));
  axes[std::string(input::kBrake)] +=
      std::max(Stick(gamepad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT), std::max(-y, 0.0f));
  // A held stick is a turning rate, so it is scaled by the frame's length to turn equally fast at
  // any frame rate.
  const float look = kLookPerSecond * frameSeconds;
  axes[std::string(input::kLookX)] += Stick(gamepad_, SDL_CONTROLLER_AXIS_RIGHTX) * look;
  axes[std::string(input::kLookY)] -= Stick(gamepad_, SDL_CONTROLLER_AXIS_RIGHTY) * look;
  const std::pair<SDL_GameControllerButton, std::string_view> kButtons[] = {
      {SDL_CONTROLLER_BUTTON_A, input::kJump},
      {SDL_CONTROLLER_BUTTON_X, input::kFire},
      {SDL_CONTROLLER_BUTTON_B, input::kEating},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, input::kSprint},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, input::kLeftShift},
      {SDL_CONTROLLER_BUTTON_BACK, input::kEscape},
      {SDL_CONTROLLER_BUTTON_START, input::kEscape},
      {SDL_CONTROLLER_BUTTON_Y, input::kN},
  };
  // Only ever sets true, so an idle pad button cannot cancel a key or touch that holds the same
  // name.
  for (const auto& [button, name] : kButtons)
    if (SDL_GameControllerGetButton(gamepad_, button)) buttons[std::string(name)] = true;
}

void InputRouter::Write(Input& input, float frameSeconds) {
  for (const UiEvent& event : queued_) input.Queue(event);
  queued_.clear();
  std::map<std::string, float> axes;
  std::map<std::string, bool> buttons;
  for (const KeyBinding& k : KeyBindings()) {
    // An axisValue of 0 marks a binding as a button. Keys in tapped_ count as held for this one
    // Write even if keys_ no longer has them.
    if (k.axisValue == 0.0f) {
      if (keys_.contains(k.key) || tapped_.contains(k.key)) buttons[std::string(k.name)] = true;
    } else if (keys_.contains(k.key)) {
      axes[std::string(k.name)] += k.axisValue * (k.perSecond ? frameSeconds : 1.0f);
    }
  }
  tapped_.clear();
  for (auto& [id, p] : pointers_) {
    GameObject* o = p.holds == Pointer::Holds::Control ? Live(p.target) : nullptr;
    const TouchControl* c = o ? o->Get<TouchControl>() : nullptr;
    if (!c) continue;
    // A joystick reports where the finger is, a touchpad how far it moved since the last Write,
    // and any other named control counts as both a held button and an axis.
    if (c->kind == "joystick") {
      const Vec2 v = JoystickValue(p, *c);
      axes[c->horizontalAxis] += v.x;
      axes[c->verticalAxis] += v.y;
    } else if (c->kind == "touchpad") {
      axes[c->horizontalAxis] += p.dragged.x / kLookPixelsPerUnit;
      axes[c->verticalAxis] += p.dragged.y / kLookPixelsPerUnit;
    } else if (!c->inputName.empty()) {
      buttons[c->inputName] = true;
      axes[c->inputName] += c->axisValue;
    }
    // The drag has been spent; keeping it would turn the view again next frame with the finger at
    // rest.
    p.dragged = {0, 0};
  }
  // Written only when the mouse looked, so another writer's drag (the play-tester's) stands.
  if (mouseLook_.x != 0.0f || mouseLook_.y != 0.0f) {
    axes[std::string(input::kLookX)] += mouseLook_.x;
    axes[std::string(input::kLookY)] += mouseLook_.y;
  }
  mouseLook_ = {0, 0};
  // Must run before the releases below: try_emplace fills in only missing names, so a name the pad
  // still holds keeps its value.
  GamepadInto(axes, buttons, frameSeconds);
  // Names held last frame and silent now are released once, so nothing sticks; the rest are
  // left to the other writers (a scenario's holds, the play-tester's hands).
  for (const std::string& name : axesWritten_) axes.try_emplace(name, 0.0f);
  for (const std::string& name : buttonsWritten_) buttons.try_emplace(name, false);
  axesWritten_.clear();
  buttonsWritten_.clear();
  for (const auto& [name, value] : axes) {
    // Pedals go 0..1; everything else (sticks, keys and drags together) stays within -1..1.
    const bool pedal = name == input::kThrottle || name == input::kBrake;
    // Sources are added before clamping, so a key giving 1 and a stick giving 0.5 make 1.5, sent
    // as 1.
    input.SetAxis(name, std::clamp(value, pedal ? 0.0f : -1.0f, 1.0f));
    // Zeros are not remembered, which ends the release after one frame: the next Write no longer
    // mentions the name.
    if (value != 0.0f) axesWritten_.insert(name);
  }
  for (const auto& [name, held] : buttons) {
    input.SetButton(name, held);
    if (held) buttonsWritten_.insert(name);
  }
}

void InputRouter::OpenGamepad(int deviceIndex) {
  // The first pad opened is used, and others are ignored while it is held.
  if (!gamepad_ && SDL_IsGameController(deviceIndex))
    gamepad_ = SDL_GameControllerOpen(deviceIndex);
}

void InputRouter::OnEvent(const SDL_Event& e, const UiLayout& layout,
                          const std::vector<WidgetEntry>& widgets) {
  switch (e.type) {
    case SDL_KEYDOWN:
      if (!e.key.repeat) KeyDown(e.key.keysym.scancode);
      break;
    case SDL_KEYUP:
      KeyUp(e.key.keysym.scancode);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry it
      if (e.button.button == SDL_BUTTON_LEFT)
        PointerDown(kMousePointer, layout.ToReference({float(e.button.x), float(e.button.y)}),
                    widgets);
      if (e.button.button == SDL_BUTTON_RIGHT) rightDragging_ = true;
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // Sent for every motion, pressed or not; PointerMove drops it when the left button has no
      // press on record.
      PointerMove(kMousePointer, layout.ToReference({float(e.motion.x), float(e.motion.y)}));
      // A right-button drag turns as far as the same drag over the touch pad would.
      if (rightDragging_)
        mouseLook_ += Vec2(float(e.motion.xrel), float(-e.motion.yrel)) /
                      (layout.Scale() * kLookPixelsPerUnit);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (e.button.button == SDL_BUTTON_LEFT)
        PointerUp(kMousePointer, layout.ToReference({float(e.button.x), float(e.button.y)}));
      if (e.button.button == SDL_BUTTON_RIGHT) rightDragging_ = false;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Fingers come in fractions of the window, past 0..1 once one slides off it.
      const Vec2 at = layout.ToReference(
          {e.tfinger.x * float(layout.WindowWidth()), e.tfinger.y * float(layout.WindowHeight())});
      const long long id = static_cast<long long>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) PointerDown(id, at, widgets);
      if (e.type == SDL_FINGERMOTION) PointerMove(id, at);
      if (e.type == SDL_FINGERUP) PointerUp(id, at);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      OpenGamepad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // SDL gives a device index when a pad is added but an instance id when one is removed, so
      // the open pad's own id is compared.
      if (gamepad_ &&
          SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gamepad_)) == e.cdevice.which) {
        SDL_GameControllerClose(gamepad_);
        gamepad_ = nullptr;
      }
      break;
    default:
      // The type is registered at run time, so it cannot be a case label. The event's code field
      // carries the finger's id.
      if (e.type == FingerCancelEvent()) PointerCancel(e.user.code);
      break;
  }
}

}  // namespace ft::view
