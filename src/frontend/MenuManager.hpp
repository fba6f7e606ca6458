#pragma once
#include "platform/Binder.hpp"
#include "platform/Component.hpp"
#include "platform/Sequence.hpp"

// Shows the main menu canvas a while after the boot bar is full; authored disabled, it starts
// when the boot loading enables it.
class MenuManager : public ft::Component {
 public:
  ft::ObjectRef MainCanvas;
  ft::ObjectRef LoadingCanvas;

  void Start() override;
  static void Bind(ft::Binder<MenuManager>& b);

 private:
  ft::Sequence wait();
};
