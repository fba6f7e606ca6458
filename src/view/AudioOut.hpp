#pragma once
#include <SDL.h>

#include <unordered_map>

#include "platform/Handle.hpp"
#include "view/AudioMixer.hpp"
#include "view/SpeechSynth.hpp"

namespace ft {
class Engine;
}

namespace ft::view {

// Plays what the scene's sound sources ask for through the audio device: each new one-shot
// once, and the clip of a playing looping source (music, the car's engine at its pitch) for as
// long as it plays; and reads aloud each line the game asks to be spoken. The player's music
// and sound volumes (0..100) and speech switch in the settings store apply at once. Without a
// device the game runs silent, and says so once.
class AudioOut {
 public:
  AudioOut();
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  // Follows the sound sources and the spoken lines after a frame.
  void Update(Engine& engine);
  // Quiet while the window is in the background; M mutes.
  void SetPaused(bool paused);
  void SetMuted(bool muted);
  bool Muted() const { return muted_; }

 private:
  static void Callback(void* self, Uint8* stream, int bytes);
  void FollowSources(Engine& engine);
  void FollowSpeech(Engine& engine);
  void FollowVolumes(Engine& engine);
  AudioMixer mixer_;
  SDL_AudioDeviceID device_ = 0;
  struct Seen {
    std::size_t shots = 0;  // one-shots already played
    bool playing = false;   // a clip played once (not looping) already started
  };
  std::unordered_map<Handle, Seen> seen_;
  bool muted_ = false;
  SpeechSynth speech_;
  std::size_t spokenLines_ = 0;  // lines of the engine's record already passed to the voice
};

}  // namespace ft::view
