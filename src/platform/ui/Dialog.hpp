#pragma once
#include "platform/Component.hpp"

namespace ft {

// Marks a widget as a dialog for the view: dialogs are drawn above the world, the fade and
// every control, the most recently opened one on top. A modal dialog shades everything below
// it and takes every press outside itself; any dialog hides the controls it covers.
class Dialog : public Component {
 public:
  bool modal = true;
  static void Bind(Binder<Dialog>& b);
};

}  // namespace ft
