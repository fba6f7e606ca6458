/*
 * Records one-shots in a growing list and the main clip as a playing flag. The two are
 * independent: stopping or disabling clears the flag but keeps the one-shots.
 */
#include "platform/media/AudioSource.hpp"

#include <cmath>

#include "platform/Engine.hpp"

namespace ft {

void AudioSource::PlayOneShot(const SoundClip& oneShot, float oneShotVolume) {
  if (!IsActiveAndEnabled()) return;
  oneShots_.push_back(OneShot{oneShot, oneShotVolume, GetEngine().Time()});
}

void AudioSource::Play() {
  // Ignored while inactive or disabled, and not remembered for later.
  if (IsActiveAndEnabled()) playing_ = true;
}

void AudioSource::Stop() {
  playing_ = false;
}

int AudioSource::CountOneShots(const std::string& clipName, float atVolume) const {
  int n = 0;
  // Volumes are compared within a millionth, since float arithmetic may not give exactly equal
  // values.
  for (const OneShot& s : oneShots_)
    if (s.clip.name == clipName && std::abs(s.volume - atVolume) < 1e-6f) ++n;
  return n;
}

void AudioSource::OnEnable() {
  // Runs on each enable, so playOnAwake also restarts a source that disabling had stopped.
  if (playOnAwake) playing_ = true;
}

void AudioSource::Bind(Binder<AudioSource>& b) {
  b.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute);
}
FT_REGISTER_COMPONENT(AudioSource);

}  // namespace ft
