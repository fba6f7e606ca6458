// The browser build's SpeechSynth: the page's own speech synthesis speaks each line, with the
// same friendly voice settings as espeak-ng on the desktop (higher pitch, a child's pace).
#include <emscripten.h>

#include "view/SpeechSynth.hpp"

namespace {

// A newer line cuts the one speaking short, as on the desktop.
EM_JS(void, SpeakInPage, (const char* text), {
  if (typeof speechSynthesis === "undefined") return;
  speechSynthesis.cancel();
  const line = new SpeechSynthesisUtterance(UTF8ToString(text));
  line.pitch = 1.5;
  line.rate = 0.85;
  speechSynthesis.speak(line);
});

EM_JS(void, StopSpeaking, (), {
  if (typeof speechSynthesis !== "undefined") speechSynthesis.cancel();
});

}  // namespace

namespace ft::view {

struct SpeechSynth::Lines {};

SpeechSynth::SpeechSynth() = default;

SpeechSynth::~SpeechSynth() {
  StopSpeaking();
}

void SpeechSynth::Say(std::string text) {
  SpeakInPage(text.c_str());
}

AudioMixer::Samples SpeechSynth::TakeReady() {
  return nullptr;
}

}  // namespace ft::view
