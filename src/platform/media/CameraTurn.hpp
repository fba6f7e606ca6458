#pragma once
#include <string>

#include "platform/Component.hpp"

namespace ft {

// Turns its object about the up axis by a look axis each frame: on the player, it turns the
// walking camera behind them (the camera is the player's child) as the touch pad is dragged.
class CameraTurn : public Component {
 public:
  std::string axis = "LookX";
  float degreesPerUnit = 0.2f;  // degrees per reference pixel dragged
  void Update() override;
  static void Bind(Binder<CameraTurn>& b);
};

}  // namespace ft
