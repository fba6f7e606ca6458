#pragma once
#include "platform/Component.hpp"
#include "platform/physics/CharacterController.hpp"

// Walks a character with the player's joystick; it jumps on every landing while Jump is held.
class EnemyMove : public ft::Component {
 public:
  float speed = 6.0f;
  float jumpSpeed = 8.0f;
  float gravity = 20.0f;

  // It walks: its colliders are no wall on the navigation mesh.
  void Awake() override;
  void Start() override;
  void Update() override;

  static void Bind(ft::Binder<EnemyMove>& b);

 private:
  ft::Vec3 moveDirection{0.0f};
  ft::Ref<ft::CharacterController> controller;
};
