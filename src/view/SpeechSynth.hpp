#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "view/AudioMixer.hpp"

namespace ft::view {

// Reads lines aloud with espeak-ng on a thread of its own, so a frame never waits for a voice:
// a friendly one (higher pitch, a child's pace), at the mixer's sample rate. A line asked for
// while another is being made abandons that one. Without voice data the game runs without
// speech, and says so once.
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

 private:
  struct Job;
  void Run();
  static int OnSamples(short* wav, int count, void* events);
  bool Abandoned(std::uint64_t line);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<std::string> pending_;  // the latest line, not yet started
  std::uint64_t asked_ = 0;             // lines asked for so far; the latest is the one wanted
  AudioMixer::Samples ready_;
  bool quit_ = false;
  std::thread worker_;
};

}  // namespace ft::view
