#pragma once
#include "platform/Component.hpp"

// On the walking player: offers the get-into-car button beside the car, and plays the eating
// animation when the "Eating" button goes down.
class PlayerController : public ft::Component {
 public:
  ft::ObjectRef GameManage;

  void Eating();
  void Update() override;
  void OnTriggerEnter(ft::Collider& other) override;
  void OnTriggerExit(ft::Collider& other) override;

  static void Bind(ft::Binder<PlayerController>& b);

 private:
  void ShowCarIn(bool shown) const;
};
