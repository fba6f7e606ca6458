/*
 * Holds the sprint state that PlayerAnimationC reads to choose between running and walking.
 */
#pragma once
#include "platform/Component.hpp"
#include "platform/SoundClip.hpp"
#include "platform/physics/CharacterController.hpp"

// The player's sprint: switches the walking speed between walking and sprinting.
class PlayerInputControllerC : public ft::Component {
 public:
  bool unableToMove = false;
  // PlayerActive::ChangeModel replaces this, and PlayerMove sets the jump flag on its Animator, so
  // it needs one.
  ft::ObjectRef mainModel;
  float walkSpeed = 6.0f;
  float sprintSpeed = 12.0f;
  bool sprint = false;

 private:
  ft::Ref<ft::CharacterController> controller;
  float moveVertical = 0.0f;

 public:
  ft::SoundClip WalkSound;

  void Start() override;
  void Update() override;

  static void Bind(ft::Binder<PlayerInputControllerC>& b);

 private:
  bool SprintEnds() const;
  void SetMoveSpeed(float value) const;
};
