#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ft::view {

// Mixes one-shot sounds, looping voices (music, the engine) and one spoken line into stereo
// samples. The audio device's thread calls Mix; the game's thread changes voices under the
// device's lock.
class AudioMixer {
 public:
  using Samples = std::shared_ptr<const std::vector<float>>;
  // The player sets music and sounds apart; speech stays at full volume.
  enum class Channel { Sound, Music };
  // Share of its volume the music keeps while a line is spoken.
  static constexpr float kDuckedMusic = 0.3f;

  // The synthesized sound of a clip name, made once.
  Samples Clip(const std::string& name);
  void PlayOnce(const Samples& samples, float volume);
  // Starts or updates the looping voice of a key (a sound source); Stop ends it.
  void Loop(std::uint64_t key, const Samples& samples, float volume, float pitch,
            Channel channel = Channel::Sound);
  void StopLoop(std::uint64_t key) { loops_.erase(key); }
  // Keys of the looping voices now.
  std::vector<std::uint64_t> LoopKeys() const;
  // Speaks a line from its start, cutting short the one speaking; the music ducks meanwhile.
  void Speak(const Samples& samples);
  void StopSpeech() { speech_.reset(); }
  bool Speaking() const { return speech_.has_value(); }
  void SetMasterVolume(float volume) { master_ = volume; }
  void SetChannelVolume(Channel channel, float volume);
  // Adds frames of interleaved stereo into out (which the caller zeroed).
  void Mix(float* out, int frames);
  std::size_t Voices() const { return shots_.size() + loops_.size() + (speech_ ? 1 : 0); }

 private:
  struct Voice {
    Samples samples;
    double position = 0.0;
    float volume = 1.0f;
    float pitch = 1.0f;
    Channel channel = Channel::Sound;
  };
  // Adds a voice with its gain going from one value to another over the frames (no clicks).
  static bool Advance(Voice& v, float* out, int frames, float gainFrom, float gainTo, bool loop);
  float ChannelGain(Channel channel, float duck) const;

  std::map<std::string, Samples> clips_;
  std::vector<Voice> shots_;
  std::map<std::uint64_t, Voice> loops_;
  std::optional<Voice> speech_;
  float master_ = 1.0f;
  float soundVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
  float duck_ = 1.0f;  // the music's share now, easing towards its target block by block
};

}  // namespace ft::view
