#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.hpp"

namespace ft {
class CharacterController;
}

// The runner: backs away from the player, still facing it, once the player comes too close.
class RunFromPlayer : public ft::Component {
 public:
  ft::ObjectRef Player;
  std::vector<ft::ObjectRef> Target;
  ft::ObjectRef mainModel;
  std::int32_t DetectDistance = 0;
  std::int32_t MoveSpeed = 1;
  std::int32_t MaxDist = 10;
  std::int32_t MinDist = 2;
  float timer = 0.0f;
  bool AnimSpped = false;

 private:
  ft::Vec3 moveDirection{0.0f};

 public:
  float gravity = 20.0f;

  // It walks: its colliders are no wall on the navigation mesh.
  void Awake() override;
  void Start() override;
  void Update() override;

  static void Bind(ft::Binder<RunFromPlayer>& b);

 private:
  void SetRun(bool value) const;
  ft::Ref<ft::CharacterController> controller;
};
