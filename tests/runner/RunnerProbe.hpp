#pragma once
#include "platform/Engine.hpp"

namespace ft {

// Turns what a tester does into things a scenario can see: log lines, stored values, scenes,
// and a quit.
class RunnerProbe : public Component {
 public:
  float ReadyAfter = 1.0f;
  // Asks the game to quit once ready.
  bool QuitWhenReady = false;

  void Start() override;
  // Counts frames and input in the store.
  void Update() override;
  void Ready();
  void Hello();
  void Twice();
  void Next();
  void Leave();

  static void Bind(Binder<RunnerProbe>& b);
};

}  // namespace ft
