#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.hpp"
#include "platform/media/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"

// What the objective scripts and the actors use of the level controller: the scene references
// they switch and the steps they run. The controller (GameManager) implements it, so the scripts
// reach the level without including it.
class LevelServices : public ft::Component {
 public:
  // The level being played and its running state.
  std::int32_t ID = 0;
  std::int32_t FriendNo = 0;
  bool TimeBool = false;

  // The player, the car and the controls the scripts switch between walking and driving.
  ft::ObjectRef Player;
  ft::ObjectRef PlayerVehicle;
  ft::ObjectRef Joystick;
  ft::ObjectRef TrackPad;
  std::vector<ft::ObjectRef> CfppButtons;
  ft::Ref<ft::Canvas> CarCanvas;
  ft::Ref<ft::Button> CarIn;
  ft::Ref<ft::Button> CarOut;
  ft::Ref<ft::Camera> MainCamera;
  ft::ObjectRef CarCamera;
  ft::ObjectRef MiniMap;
  ft::ObjectRef FadeImage;
  ft::ObjectRef TriggerParticle;

  // The success camera on, the main camera off, the controls hidden.
  virtual void OnSuccessCam() = 0;
  // The level fails.
  virtual void ShowFailedBox() = 0;
  virtual void FadeImageOn() = 0;
  virtual void FadeImageFalse() = 0;
  virtual void FreezPlayerCar() = 0;
  virtual void UnFreezPlayerCar() = 0;
  virtual void HideGameGUI() = 0;
  virtual void ShowGameGUI() = 0;
};
