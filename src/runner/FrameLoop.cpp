/*
 * Drives the engine through frames of a fixed game time and records the real time each one takes.
 * RunFor turns seconds into a count for Run, which repeats Step until that many frames have run or
 * Quit turns true.
 */
#include "runner/FrameLoop.hpp"

#include "platform/Engine.hpp"
#include "runner/CommandLine.hpp"
#include "runner/FramePacer.hpp"

namespace ft::runner {

bool FrameLoop::Quit() const {
  return engine_.Services().QuitRequested();
}

bool FrameLoop::Step() {
  if (Quit()) return false;
  if (RunFrame()) ++framesRun_;
  return !Quit();
}

bool FrameLoop::Run(std::int64_t count) {
  // Counts completed frames, so a RunFrame that returns false does not use up the count.
  for (std::int64_t start = framesRun_; framesRun_ - start < count;)
    if (!Step()) return false;
  return !Quit();
}

bool FrameLoop::RunFor(double seconds) {
  return Run(FramesFor(seconds, frameSeconds_));
}

void FrameLoop::Press(const GameObject& button) {
  engine_.GetInput().Queue(UiEvent{UiEvent::Kind::PressButton, button.GetHandle()});
}

bool FrameLoop::RunFrame() {
  FramePacer::Clock& clock = SteadyClock();
  const std::int64_t start = clock.NowNanoseconds();
  engine_.Frame(frameSeconds_);
  stats_.Add(double(clock.NowNanoseconds() - start) * 1e-9);
  return true;
}

}  // namespace ft::runner
