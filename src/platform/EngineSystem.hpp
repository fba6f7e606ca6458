#pragma once

namespace ft {

struct UiEvent;

// A part of the engine that takes part in the frame: physics, the simulated ad networks.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // One fixed step of game time, after the components' fixed updates.
  virtual void FixedStep(float /*stepSeconds*/) {}
  // Once a frame in real time, also while the game is held (ads count down on the wall clock).
  virtual void RealTimeUpdate(float /*realSeconds*/) {}
  // A queued press the engine does not handle itself (a tap on a full-screen ad).
  virtual void OnUiEvent(const UiEvent& /*event*/) {}
  // Once a frame after the late updates, with the frame's game time (interpolation, camera).
  virtual void EndOfFrame() {}
  // A scene came to life: its objects woke and were enabled (the navigation mesh is built).
  virtual void SceneLoaded() {}
};

}  // namespace ft
