#pragma once
#include <string>

#include "platform/Component.hpp"

namespace ft {

// Opts the text label on its object into being read aloud: once when it is shown, again each
// time its text changes while shown, and whenever Speak runs (the speaker button beside it).
// A label that comes and goes with the same text (a line of guidance) can be spoken only when
// its text differs from the one it last spoke.
// The engine looks at shown labels at the end of each frame, so the text a label was given in
// the frame it shows is the one spoken. Nothing is asked with speech off or an empty text.
class SpokenText : public Component {
 public:
  // Whether showing the label again with the text it last spoke speaks it again.
  bool speakWhenShown = true;

  // Asks for the label's text to be spoken now.
  void Speak();
  // The end-of-frame look: speaks a label just shown or whose text changed.
  void Look();

  void OnEnable() override;
  void OnDisable() override;
  static void Bind(Binder<SpokenText>& b);

 private:
  bool shown_ = false;  // shown since the last look
  std::string spoken_;  // the text as last looked at
};

}  // namespace ft
