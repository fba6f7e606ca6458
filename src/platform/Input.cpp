/*
 * Separates what writers set at any time from what readers see during a frame. Setters change only
 * the written side, and Snapshot turns it into the axes and the held, down and up flags that the
 * getters return. GetWritten and SetWritten carry the written side out and back in, so they belong
 * before the snapshot that is to use it.
 */
#include "platform/Input.hpp"

#include <algorithm>

namespace ft {

void Input::SetAxis(std::string_view name, float value) {
  auto it = writtenAxes_.find(name);
  if (it == writtenAxes_.end()) it = writtenAxes_.emplace(std::string(name), 0.0f).first;
  it->second = std::clamp(value, -1.0f, 1.0f);
}

void Input::SetButton(std::string_view name, bool held) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Button{}).first;
  it->second.written = held;
  if (held) it->second.pressedSinceSnapshot = true;
}

// A press not yet taken by a snapshot stays marked, so it still counts for one frame.
void Input::ReleaseAll() {
  for (auto& [name, value] : writtenAxes_) value = 0.0f;
  for (auto& [name, b] : buttons_) b.written = false;
}

void Input::Snapshot() {
  axes_ = writtenAxes_;
  for (auto& [name, b] : buttons_) {
    // A press and release between two snapshots leaves written false but the mark true: this frame
    // reads down and held, and the next reads up.
    const bool now = b.written || b.pressedSinceSnapshot;
    b.down = now && !b.held;
    b.up = !now && b.held;
    b.held = now;
    b.pressedSinceSnapshot = false;
  }
}

Input::Written Input::GetWritten() const {
  Written w;
  for (const auto& [name, value] : writtenAxes_) w.axes[name] = value;
  // Buttons left out are neither held nor tapped, which is how SetWritten treats a missing name.
  for (const auto& [name, b] : buttons_)
    if (b.written || b.pressedSinceSnapshot) w.buttons[name] = {b.written, b.pressedSinceSnapshot};
  return w;
}

void Input::SetWritten(const Written& written) {
  writtenAxes_.clear();
  for (const auto& [name, value] : written.axes) writtenAxes_[name] = value;
  // The entries are reset rather than erased, because their held flag is what the next snapshot
  // compares against to find down and up.
  for (auto& [name, b] : buttons_) b.written = b.pressedSinceSnapshot = false;
  for (const auto& [name, write] : written.buttons) {
    Button& b = buttons_[name];
    b.written = write.held;
    b.pressedSinceSnapshot = write.tapped;
  }
}

// A name never written reads as a centred axis.
float Input::GetAxis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

bool Input::GetButton(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.held;
}

bool Input::GetButtonDown(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.down;
}

bool Input::GetButtonUp(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.up;
}

}  // namespace ft
