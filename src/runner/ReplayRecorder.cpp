/*
 * Writes each frame as the difference from the one before. BeforeFrame compares the written input
 * with last_, adds the queued presses and closes the frame with its time, which it returns
 * unchanged. Once the file has failed to open or Finish has closed it, the other calls do nothing.
 */
#include "runner/ReplayRecorder.hpp"

#include <cerrno>
#include <cstring>

#include "platform/GameObject.hpp"

namespace ft::runner {

ReplayRecorder::ReplayRecorder(std::filesystem::path file, const ReplayStart& start)
    : file_(std::move(file)) {
  std::error_code ignored;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);
  out_.open(file_, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error_ = "cannot write the replay file " + file_.string() + ": " + std::strerror(errno);
    return;
  }
  Line(replay_line::Header());
  Line(replay_line::Start(start));
}

float ReplayRecorder::BeforeFrame(Input& input, float realSeconds) {
  if (!out_.is_open()) return realSeconds;
  const Input::Written now = input.GetWritten();
  for (const auto& [name, value] : now.axes) {
    // An absent axis counts as 0: a new axis at 0 writes no line, while one going from 0.5 to 0
    // does.
    const auto was = last_.axes.find(name);
    if (was == last_.axes.end() ? value != 0.0f : was->second != value)
      Line(replay_line::Axis(name, value));
  }
  // An axis that disappeared is recorded as 0, unless 0 was already its last value.
  for (const auto& [name, value] : last_.axes)
    if (!now.axes.contains(name) && value != 0.0f) Line(replay_line::Axis(name, 0.0f));
  for (const auto& [name, write] : now.buttons) {
    const auto was = last_.buttons.find(name);
    if (was == last_.buttons.end() || !(was->second == write))
      Line(replay_line::Button(name, write));
  }
  // A vanished button is written with default flags, which the player reads as an erase.
  for (const auto& [name, write] : last_.buttons)
    if (!now.buttons.contains(name)) Line(replay_line::Button(name, {}));
  last_ = now;
  for (const UiEvent& event : input.Queued()) {
    const GameObject* target = ResolveObject(event.target);
    // A press on an object already gone reaches nothing, in the replay as here.
    if (event.kind == UiEvent::Kind::PressButton && !target) continue;
    Line(replay_line::Press(
        ReplayPress{event.kind, target ? target->Path() : std::string(), event.x, event.y}));
  }
  // The frame line comes last because the loader assigns everything read since the previous frame
  // line to this one.
  Line(replay_line::Frame(realSeconds));
  out_.flush();
  return realSeconds;
}

void ReplayRecorder::NoteStep(const std::string& text) {
  if (out_.is_open()) Line(replay_line::Step(text));
}

void ReplayRecorder::Finish(const StateHash& hash) {
  if (!out_.is_open()) return;
  Line(replay_line::End(hash));
  out_.close();
}

void ReplayRecorder::Line(const std::string& text) {
  out_ << text << '\n';
}

}  // namespace ft::runner
