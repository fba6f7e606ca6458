#pragma once
#include <vector>

#include "platform/Component.hpp"

class LevelServices;

// Seats the passengers: whatever enters the trigger shows them in their seats.
class Walk2Sit : public ft::Component {
 public:
  ft::Ref<LevelServices> GM;
  std::vector<ft::ObjectRef> SitInPassanger;

  void OnTriggerEnter(ft::Collider& other) override;

  static void Bind(ft::Binder<Walk2Sit>& b);
};
