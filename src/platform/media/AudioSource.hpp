#pragma once
#include <vector>

#include "platform/Component.hpp"
#include "platform/SoundClip.hpp"

namespace ft {

// A sound source as recorded state: one-shots with clip and volume, and a clip that plays
// (looping for music and the car's engine). The view mixes what it records.
class AudioSource : public Component {
 public:
  SoundClip clip;
  float volume = 1.0f;
  float pitch = 1.0f;  // the car's engine follows its speed through it
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  struct OneShot {
    SoundClip clip;
    float volume = 1.0f;
    double time = 0.0;  // game time when played
  };

  // Plays a clip once at a volume, over whatever else the source plays. Ignored while the
  // component is disabled or its object inactive.
  void PlayOneShot(const SoundClip& oneShot, float oneShotVolume = 1.0f);
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }

  // Every one-shot so far, for tests and the view (which plays those it has not played yet).
  const std::vector<OneShot>& OneShots() const { return oneShots_; }
  // Number of one-shots of a clip at a volume.
  int CountOneShots(const std::string& clipName, float atVolume) const;

  void OnEnable() override;
  void OnDisable() override { playing_ = false; }
  static void Bind(Binder<AudioSource>& b);

 private:
  std::vector<OneShot> oneShots_;
  bool playing_ = false;
};

}  // namespace ft
