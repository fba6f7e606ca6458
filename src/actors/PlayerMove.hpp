#pragma once
#include "platform/Component.hpp"
#include "platform/physics/CharacterController.hpp"

// Joystick walking, jumping and gravity for the player on foot.
class PlayerMove : public ft::Component {
 public:
  float speed = 6.0f;
  float jumpSpeed = 8.0f;
  float gravity = 20.0f;

  void Start() override;
  void Update() override;

  static void Bind(ft::Binder<PlayerMove>& b);

 private:
  ft::Vec3 moveDirection{0.0f};
  ft::Ref<ft::CharacterController> controller;
};
