#include "runner/FrameLoop.hpp"

#include "platform/Engine.hpp"

namespace ft::runner {

bool FrameLoop::Quit() const {
  return engine_.Services().QuitRequested();
}

bool FrameLoop::Step() {
  if (Quit()) return false;
  engine_.Frame(frameSeconds_);
  ++framesRun_;
  return !Quit();
}

bool FrameLoop::Run(std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i)
    if (!Step()) return false;
  return !Quit();
}

}  // namespace ft::runner
