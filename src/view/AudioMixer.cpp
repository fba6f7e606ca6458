#include "view/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

#include "view/SoundSynth.hpp"

namespace ft::view {

AudioMixer::Samples AudioMixer::Clip(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  return clips_[name] = std::make_shared<const std::vector<float>>(Synthesize(name));
}

void AudioMixer::PlayOnce(const Samples& samples, float volume) {
  shots_.push_back({samples, 0.0, volume, 1.0f});
}

void AudioMixer::Loop(std::uint64_t key, const Samples& samples, float volume, float pitch) {
  Voice& v = loops_[key];
  if (v.samples != samples) v = Voice{samples, 0.0, volume, pitch};
  v.volume = volume;
  v.pitch = std::clamp(pitch, 0.1f, 4.0f);
}

std::vector<std::uint64_t> AudioMixer::LoopKeys() const {
  std::vector<std::uint64_t> keys;
  for (const auto& [key, v] : loops_) keys.push_back(key);
  return keys;
}

bool AudioMixer::Advance(Voice& v, float* out, int frames, float master, bool loop) {
  const std::vector<float>& s = *v.samples;
  if (s.empty()) return false;
  const float gain = v.volume * master;
  for (int i = 0; i < frames; ++i) {
    if (v.position >= double(s.size())) {
      if (!loop) return false;
      v.position = std::fmod(v.position, double(s.size()));
    }
    const float sample = s[std::size_t(v.position)] * gain;
    out[2 * i] += sample;
    out[2 * i + 1] += sample;
    v.position += v.pitch;
  }
  return true;
}

void AudioMixer::Mix(float* out, int frames) {
  std::erase_if(shots_, [&](Voice& v) { return !Advance(v, out, frames, master_, false); });
  for (auto& [key, v] : loops_) Advance(v, out, frames, master_, true);
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace ft::view
