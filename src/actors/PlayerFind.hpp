#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.hpp"

// A chasing enemy: idles outside its radius, runs straight at the player inside it and strikes
// on a timer once the player is within reach.
class PlayerFind : public ft::Component {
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

  // It walks: its colliders are no wall on the navigation mesh.
  void Awake() override;
  void Start() override;
  void Update() override;

  static void Bind(ft::Binder<PlayerFind>& b);
};
