#pragma once
#include "platform/Binder.hpp"
#include "platform/Component.hpp"
#include "platform/Sequence.hpp"
#include "platform/ui/Image.hpp"

// The boot loading of the main menu: fills the bar, pauses, then hands over to MenuManager.
class LoadingBeforeMenu : public ft::Component {
 public:
  ft::Ref<ft::Image> loadingBar;

  void Start() override;
  static void Bind(ft::Binder<LoadingBeforeMenu>& b);

 private:
  ft::Sequence Boot();
};
