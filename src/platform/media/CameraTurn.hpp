#pragma once
#include <string>

#include "platform/Component.hpp"

namespace ft {

// Turns its object about the up axis by a look axis each frame: on the player, it turns the
// walking camera behind them (the camera is the player's child) as the touch pad is dragged.
class CameraTurn : public Component {
 public:
  std::string axis = "LookX";
  float degreesPerUnit = 20.0f;  // degrees per unit of the look axis (100 reference pixels dragged)
  void Update() override;
  static void Bind(Binder<CameraTurn>& b);
};

}  // namespace ft
