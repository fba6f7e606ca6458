#pragma once
#include "platform/Component.hpp"
#include "platform/ui/Button.hpp"

// The catcher: while the runner ("Theif") is inside its trigger the catch button shows; a press
// stops the runner, swaps in its caught model and, behind the fade, places both beside the car.
class ThiefCatch : public ft::Component {
 public:
  ft::ObjectRef GameManage;
  ft::ObjectRef NextParticle;
  ft::Ref<ft::Button> CatchButton;
  // The runner that entered last; set at run time.
  ft::ObjectRef ThiefPlayer;

  void f_CatchTheif();
  void ChangePosition();
  void OnTriggerEnter(ft::Collider& other) override;
  void OnTriggerExit(ft::Collider& other) override;

  static void Bind(ft::Binder<ThiefCatch>& b);

 protected:
  // The fields and operations of every catcher class, bound on that class.
  template <class T>
  static void BindCatcher(ft::Binder<T>& b) {
    b.Field("GameManage", &T::GameManage)
        .Field("NextParticle", &T::NextParticle)
        .Field("CatchButton", &T::CatchButton)
        .Field("ThiefPlayer", &T::ThiefPlayer)
        .Operation("f_CatchTheif", &T::f_CatchTheif)
        .Operation("ChangePosition", &T::ChangePosition);
  }
};
