#pragma once
#include <cstdint>

namespace ft {
class Engine;
}

namespace ft::runner {

// Runs the engine one fixed frame time at a time until the game asks to quit.
class FrameLoop {
 public:
  FrameLoop(Engine& engine, float frameSeconds) : engine_(engine), frameSeconds_(frameSeconds) {}

  // Runs one frame; false once the game has asked to quit (then no more frames run).
  bool Step();
  // Runs up to count frames; false when the game quit first.
  bool Run(std::int64_t count);
  bool Quit() const;
  float FrameSeconds() const { return frameSeconds_; }
  std::int64_t FramesRun() const { return framesRun_; }

 private:
  Engine& engine_;
  float frameSeconds_ = 1.0f / 60.0f;
  std::int64_t framesRun_ = 0;
};

}  // namespace ft::runner
