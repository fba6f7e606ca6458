#pragma once
#include <cstdint>

#include "runner/FrameStats.hpp"

namespace ft {
class Engine;
class GameObject;
}  // namespace ft

namespace ft::runner {

// Runs the engine one frame at a time until the game asks to quit: at a fixed frame time as
// fast as the machine allows (this class), or paced in a window (WindowedLoop).
class FrameLoop {
 public:
  FrameLoop(Engine& engine, float frameSeconds) : engine_(engine), frameSeconds_(frameSeconds) {}
  virtual ~FrameLoop() = default;

  // Runs one frame; false once the run is over (then no more frames run).
  bool Step();
  // Runs up to count frames; false when the run ended first.
  bool Run(std::int64_t count);
  // Runs frames for a span of frame time; false when the run ended first.
  virtual bool RunFor(double seconds);
  // The game asked to quit (or the window was closed).
  virtual bool Quit() const;
  // Presses a button as a player would; the press reaches it in the next frame.
  virtual void Press(const GameObject& button);
  float FrameSeconds() const { return frameSeconds_; }
  std::int64_t FramesRun() const { return framesRun_; }
  // The real time of each frame run: its work here, the time between two frames in a window.
  const FrameStats& Stats() const { return stats_; }

 protected:
  // Runs one frame; false when none ran (a window in the background waits instead).
  virtual bool RunFrame();

  Engine& engine_;
  FrameStats stats_;

 private:
  float frameSeconds_ = 1.0f / 60.0f;
  std::int64_t framesRun_ = 0;
};

}  // namespace ft::runner
