#pragma once
#include <vector>

#include "platform/Component.hpp"

class GameManager;

// Seats the passengers: whatever enters the trigger shows them in their seats.
class Walk2Sit : public ft::Component {
 public:
  ft::Ref<GameManager> GM;
  std::vector<ft::ObjectRef> SitInPassanger;

  void OnTriggerEnter(ft::Collider& other) override;

  static void Bind(ft::Binder<Walk2Sit>& b);
};
