/*
 * Queues a label's text for speech, either through Speak directly or when Look finds it changed or
 * newly shown. Enabling only marks the label and starts the watch, so the decision waits for Look.
 */
#include "platform/speech/SpokenText.hpp"

#include "platform/Engine.hpp"
#include "platform/speech/SpeechRequests.hpp"
#include "platform/ui/Text.hpp"

namespace ft {

void SpokenText::Speak() {
  const Text* label = Get<Text>();
  if (!label || label->text.empty()) return;
  Engine& engine = GetEngine();
  if (!SpeechRequests::SpeechOn(engine.Store())) return;
  SpeechRequests::Of(engine).Say(label->text, engine.Time(), engine.FrameCount());
}

void SpokenText::Look() {
  const Text* label = Get<Text>();
  if (!label) return;
  const bool changed = label->text != spoken_;
  // Remembered even if Speak then declines, so turning speech on later does not read out old text.
  spoken_ = label->text;
  if (changed || (shown_ && speakWhenShown)) Speak();
  shown_ = false;
}

void SpokenText::OnEnable() {
  shown_ = true;
  SpeechRequests::Of(GetEngine()).Watch(*this);
}

void SpokenText::OnDisable() {
  SpeechRequests::Of(GetEngine()).Unwatch(*this);
}

void SpokenText::Bind(Binder<SpokenText>& b) {
  b.Field("speakWhenShown", &SpokenText::speakWhenShown).Operation("Speak", &SpokenText::Speak);
}
FT_REGISTER_COMPONENT(SpokenText);

}  // namespace ft
