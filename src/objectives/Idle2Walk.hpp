#pragma once
#include <vector>

#include "platform/Component.hpp"

class LevelServices;

// Sets standing passengers walking: while anything stays in the trigger, each standing one is
// replaced by its walking twin.
class Idle2Walk : public ft::Component {
 public:
  ft::Ref<LevelServices> GM;
  std::vector<ft::ObjectRef> IdlePassangers;
  std::vector<ft::ObjectRef> WalkPassangers;
  bool Park = false;

  void WalkPlayers();
  void OnTriggerStay(ft::Collider& other) override;

  static void Bind(ft::Binder<Idle2Walk>& b);
};
