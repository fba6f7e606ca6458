#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Transform.hpp"

// Knows the player characters and their two models, and points animation and jumping at the
// chosen model.
class PlayerActive : public ft::Component {
 public:
  std::vector<ft::ObjectRef> Player;
  ft::ObjectRef activeplayer;
  std::vector<ft::ObjectRef> PlayerModels;
  ft::ObjectRef activemodel;
  std::int32_t ID = 0;

  void Start() override;
  ft::Transform* ActivePlayer() const;
  ft::GameObject* ActiveModel() const;
  void ChangeModel(int val);

  static void Bind(ft::Binder<PlayerActive>& b);
};
