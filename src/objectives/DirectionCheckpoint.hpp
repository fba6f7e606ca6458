#pragma once
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/SoundClip.hpp"
#include "platform/ui/Button.hpp"

class LevelServices;

// One step of a level's route: reached on foot or by car, it performs its task, activates the
// next checkpoint and removes itself.
class DirectionCheckpoint : public ft::Component {
 public:
  bool FadeOn = false;
  bool OnObject = false;
  bool Justtrigger = false;
  bool Success = false;
  bool ChangeAnimatorLayer = false;
  bool EnterCar = false;
  bool ExitCar = false;
  bool changemodel = false;
  ft::ObjectRef NextParticle;
  // The walking visitor that entered last; set at run time.
  ft::ObjectRef Player;
  ft::ObjectRef mainModel;
  std::vector<ft::ObjectRef> OnItems;
  std::vector<ft::ObjectRef> OffItems;
  ft::ObjectRef GM;
  std::string ActionAnim;
  ft::Ref<ft::Button> ActionButton;
  ft::SoundClip EatSound;

  void CheckPointTask();
  void ItemChange();
  void f_FadeOn();
  void f_FadeOff();
  void f_NextParticle();

  void OnTriggerEnter(ft::Collider& other) override;
  void OnTriggerExit(ft::Collider& other) override;

  static void Bind(ft::Binder<DirectionCheckpoint>& b);
  // What the paths the flags choose need of the scene.
  static void CheckScene(const DirectionCheckpoint& self, ft::LoadContext& c);

 private:
  void WalkerEntered(ft::GameObject& visitor);
  void CarEntered();
  void CarArrival(LevelServices& manager);
  void LevelEndByCar(LevelServices& manager);
  void SuccessOnFoot();
  void FadedAction(LevelServices& manager);
  void QuickAction(LevelServices& manager);
  LevelServices& Manager() const;
};
