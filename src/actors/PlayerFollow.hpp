#pragma once
#include <cstdint>

#include "platform/Component.hpp"

// A companion that walks after the player until it is close.
class PlayerFollow : public ft::Component {
 public:
  ft::ObjectRef Player;
  ft::ObjectRef mainModel;
  std::int32_t MoveSpeed = 1;
  std::int32_t MinDist = 2;
  float DetectDistance = 0.0f;
  ft::Vec3 offsetpos{0.0f};

  // It walks: its colliders are no wall on the navigation mesh.
  void Awake() override;
  void Update() override;

  static void Bind(ft::Binder<PlayerFollow>& b);

 private:
  void SetRun(bool value) const;
};
