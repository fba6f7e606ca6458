#pragma once
#include <string>

#include "platform/Component.hpp"

// Picks the idle, walk or run animation of the player's model from the joystick every frame.
class PlayerAnimationC : public ft::Component {
 public:
  bool b_Animator = false;
  float runMaxAnimationSpeed = 1.0f;
  float backMaxAnimationSpeed = 1.0f;
  float sprintAnimationSpeed = 1.5f;

 private:
  ft::ObjectRef player;

 public:
  ft::ObjectRef mainModel;
  std::string idle;
  std::string walk;
  std::string run;
  std::string jump;
  std::string die;
  std::string attack;

  void Start() override;
  void Update() override;
  void AnimationSpeedSet();
  void AnimPlay();

  static void Bind(ft::Binder<PlayerAnimationC>& b);

 private:
  void AnimateWithController(float mv, bool sprinting);
  void AnimateWithClips(float mv, bool sprinting);
  float moveVertical = 0.0f;
};
