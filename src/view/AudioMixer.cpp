/*
 * Mixes one-shots, keyed loops and one spoken line into an interleaved stereo buffer. Each voice
 * carries its own read position, which Advance moves on as it adds to the output. Mix runs the
 * loops, then the one-shots, then speech, and clamps the sum last, so out must start at zero. The
 * setters and Mix touch the same members without a lock here, so the caller has to keep them
 * apart.
 */
#include "view/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

#include "view/SoundSynth.hpp"

namespace ft::view {

namespace {

// How far the music's share moves per mixed frame: a duck takes about a fifth of a second.
constexpr float kDuckStepPerFrame = (1.0f - AudioMixer::kDuckedMusic) / (0.2f * kSampleRate);

}  // namespace

AudioMixer::Samples AudioMixer::Clip(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  return clips_[name] = std::make_shared<const std::vector<float>>(Synthesize(name));
}

void AudioMixer::PlayOnce(const Samples& samples, float volume) {
  shots_.push_back({samples, 0.0, volume, 1.0f, Channel::Sound});
}

void AudioMixer::Loop(std::uint64_t key, const Samples& samples, float volume, float pitch,
                      Channel channel) {
  Voice& v = loops_[key];
  // Only a change of samples starts the voice at 0; a repeated call with the same samples keeps
  // the position, so a caller may refresh volume and pitch every frame.
  if (v.samples != samples) v = Voice{samples, 0.0, volume, pitch, channel};
  v.volume = volume;
  v.pitch = std::clamp(pitch, 0.1f, 4.0f);
  v.channel = channel;
}

std::vector<std::uint64_t> AudioMixer::LoopKeys() const {
  std::vector<std::uint64_t> keys;
  for (const auto& [key, v] : loops_) keys.push_back(key);
  return keys;
}

void AudioMixer::Speak(const Samples& samples) {
  speech_ = Voice{samples, 0.0, 1.0f, 1.0f, Channel::Sound};
}

void AudioMixer::SetChannelVolume(Channel channel, float volume) {
  (channel == Channel::Music ? musicVolume_ : soundVolume_) = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::ChannelGain(Channel channel, float duck) const {
  return master_ * (channel == Channel::Music ? musicVolume_ * duck : soundVolume_);
}

bool AudioMixer::Advance(Voice& v, float* out, int frames, float gainFrom, float gainTo,
                         bool loop) {
  const std::vector<float>& s = *v.samples;
  if (s.empty()) return false;
  const float step = frames > 0 ? (gainTo - gainFrom) / float(frames) : 0.0f;
  for (int i = 0; i < frames; ++i) {
    if (v.position >= double(s.size())) {
      if (!loop) return false;
      // fmod keeps the overshoot: with 100 samples, position 101.5 goes on from 1.5, so the loop
      // stays in time.
      v.position = std::fmod(v.position, double(s.size()));
    }
    const float sample = s[std::size_t(v.position)] * v.volume * (gainFrom + step * float(i));
    out[2 * i] += sample;
    out[2 * i + 1] += sample;
    v.position += v.pitch;
  }
  return true;
}

void AudioMixer::Mix(float* out, int frames) {
  const float duckTarget = speech_ ? kDuckedMusic : 1.0f;
  const float duckFrom = duck_;
  const float most = kDuckStepPerFrame * float(frames);
  // Moves by at most one block's worth; the loops ramp from the old share to this new one, so the
  // gain joins up between blocks.
  duck_ += std::clamp(duckTarget - duck_, -most, most);
  for (auto& [key, v] : loops_)
    Advance(v, out, frames, ChannelGain(v.channel, duckFrom), ChannelGain(v.channel, duck_), true);
  const float sound = ChannelGain(Channel::Sound, 1.0f);
  std::erase_if(shots_, [&](Voice& v) { return !Advance(v, out, frames, sound, sound, false); });
  if (speech_ && !Advance(*speech_, out, frames, master_, master_, false)) speech_.reset();
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace ft::view
