#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ft::view {

// Mixes one-shot sounds and looping voices (music, the engine) into stereo samples. The audio
// device's thread calls Mix; the game's thread changes voices under the device's lock.
class AudioMixer {
 public:
  using Samples = std::shared_ptr<const std::vector<float>>;

  // The synthesized sound of a clip name, made once.
  Samples Clip(const std::string& name);
  void PlayOnce(const Samples& samples, float volume);
  // Starts or updates the looping voice of a key (a sound source); Stop ends it.
  void Loop(std::uint64_t key, const Samples& samples, float volume, float pitch);
  void StopLoop(std::uint64_t key) { loops_.erase(key); }
  // Keys of the looping voices now.
  std::vector<std::uint64_t> LoopKeys() const;
  void SetMasterVolume(float volume) { master_ = volume; }
  // Adds frames of interleaved stereo into out (which the caller zeroed).
  void Mix(float* out, int frames);
  std::size_t Voices() const { return shots_.size() + loops_.size(); }

 private:
  struct Voice {
    Samples samples;
    double position = 0.0;
    float volume = 1.0f;
    float pitch = 1.0f;
  };
  static bool Advance(Voice& v, float* out, int frames, float master, bool loop);
  std::map<std::string, Samples> clips_;
  std::vector<Voice> shots_;
  std::map<std::uint64_t, Voice> loops_;
  float master_ = 1.0f;
};

}  // namespace ft::view
