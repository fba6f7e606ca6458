#pragma once
#include <vector>

#include "platform/Binder.hpp"
#include "platform/BoundOperation.hpp"
#include "platform/Component.hpp"
#include "platform/SoundClip.hpp"
#include "platform/ui/GrownUpQuestion.hpp"
#include "platform/ui/Text.hpp"

// The "For grown-ups" dialog in front of whatever leaves the game or could spend money (the
// store page, the skins scene): a guarded button calls Ask with the index of its operation in
// guarded; the right answer closes the dialog and runs that operation unchanged; a wrong
// answer or Back closes it and changes nothing. Its object is the dialog; it also carries the
// sound source for the click.
class ParentalGate : public ft::Component {
 public:
  std::vector<ft::BoundOperation> guarded;
  ft::Ref<ft::Text> question;
  std::vector<ft::Ref<ft::Text>> choices;  // the labels of the three answer buttons
  ft::SoundClip clickSound;

  void Ask(int operation);
  void Answer(int choice);
  void Back();
  // Which answer is right now (for tests and scenarios).
  int RightChoice() const { return question_.RightChoice(); }
  static void Bind(ft::Binder<ParentalGate>& b);

 private:
  void Click();

  ft::GrownUpQuestion question_;
  int pending_ = -1;
};
