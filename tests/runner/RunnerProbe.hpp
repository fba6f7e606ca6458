#pragma once
#include "platform/Engine.hpp"

namespace ft {

// Turns what a tester does into things a scenario can see: log lines, stored values, scenes,
// a quit, a sound, an ad request, an opened URL and a removed object.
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
  void Say(int number);
  // Plays "chime" at half volume on the probe's sound source.
  void Chime();
  void Advertise();
  void Visit();
  void RemoveCrate();

  static void Bind(Binder<RunnerProbe>& b);
};

}  // namespace ft
