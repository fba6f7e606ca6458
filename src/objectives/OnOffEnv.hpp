#pragma once
#include <vector>

#include "platform/Component.hpp"

// A door or scenery switch: the walking player's entry drives the door animation on the parent
// object for 4 s and switches scenery on and off.
class OnOffEnv : public ft::Component {
 public:
  std::vector<ft::ObjectRef> OnObject;
  std::vector<ft::ObjectRef> OffObject;
  bool OpenDoor = false;

  void DoorPosition();
  void OnTriggerEnter(ft::Collider& other) override;

  static void Bind(ft::Binder<OnOffEnv>& b);
};
