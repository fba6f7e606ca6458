#pragma once
#include <memory>
#include <string>

#include "view/AudioMixer.hpp"

namespace ft::view {

// Reads lines aloud with espeak-ng on a thread of its own, so a frame never waits for a voice:
// a friendly one (higher pitch, a child's pace), at the mixer's sample rate. A line asked for
// while another is being made abandons that one. Without voice data the game runs without
// speech, and says so once. espeak-ng keeps one voice for the whole process, so every synth
// hands its lines to one thread that sets the voice up once and shuts it down at exit: windows
// open and close any number of times in a process. In the browser the page's own speech
// synthesis speaks instead (view/web/BrowserSpeechSynth.cpp).
class SpeechSynth {
 public:
  SpeechSynth();
  ~SpeechSynth();
  SpeechSynth(const SpeechSynth&) = delete;
  SpeechSynth& operator=(const SpeechSynth&) = delete;

  // Asks for a line; it replaces any line asked for before and not yet taken.
  void Say(std::string text);
  // The samples of the latest line once made, each line given once; null until then.
  AudioMixer::Samples TakeReady();

  // What a synth asks of the voice and gets back; the voice's thread may still hold it for a
  // moment after the synth is gone.
  struct Lines;

 private:
  std::shared_ptr<Lines> lines_;
};

}  // namespace ft::view
