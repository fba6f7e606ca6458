#pragma once
#include "platform/Binder.hpp"
#include "platform/Component.hpp"
#include "platform/SoundClip.hpp"

// Opens and closes a dialog of a screen from its buttons: a question asked before a step that
// cannot be undone ("Delete all progress?"), a settings panel. Its object carries the sound
// source for the click.
class DialogSwitch : public ft::Component {
 public:
  ft::ObjectRef dialog;
  ft::SoundClip clickSound;

  void Open();   // click, then show the dialog
  void Close();  // click, then hide it
  void Hide();   // hide it without a click, after an answer whose own operation clicked
  static void Bind(ft::Binder<DialogSwitch>& b);

 private:
  void Click();
};
