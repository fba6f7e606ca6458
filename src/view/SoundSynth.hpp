#pragma once
#include <string>
#include <vector>

namespace ft::view {

inline constexpr int kSampleRate = 44100;

// The sound a clip name stands for, made from tones and noise (mono samples -1..1): click,
// fail, success, eat, hurt, strike and bite, footstep, splash, the engine's hum, the music.
// A name that says none of these gives a short soft blip.
std::vector<float> Synthesize(const std::string& clipName);

}  // namespace ft::view
