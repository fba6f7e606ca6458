/*
 * Builds short sound clips in memory as float samples at kSampleRate, with no audio files read. A
 * clip name is matched by the words in it, and the match picks either a list of notes for the
 * shared renderer or one of two longer clips, the tune and the hum. The tune is itself mixed from
 * rendered notes, while the hum is computed directly, one wave period at a time. Nothing is kept
 * between calls, so the same name gives the same samples.
 */
#include "view/SoundSynth.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace ft::view {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// One note: a tone that glides from one pitch to another under an attack-decay envelope.
struct Note {
  float startSeconds;
  float seconds;
  float fromHz;
  float toHz;
  float volume;
  bool square = false;
};

// A repeatable noise source (the same sound every run).
float Noise(std::uint32_t& state) {
  // Unsigned overflow wraps, which the generator relies on. The top 24 bits divided by 2^23 give 0
  // up to just under 2, so the result lies in [-1, 1).
  state = state * 1664525u + 1013904223u;
  return float(state >> 8) / float(1u << 23) - 1.0f;
}

std::vector<float> Render(float totalSeconds, std::initializer_list<Note> notes, float noise = 0.0f,
                          float noiseSeconds = 0.0f) {
  std::vector<float> out(std::size_t(totalSeconds * kSampleRate), 0.0f);
  for (const Note& n : notes) {
    float phase = 0.0f;
    const auto first = std::size_t(n.startSeconds * kSampleRate);
    const auto count = std::size_t(n.seconds * kSampleRate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
      const float t = float(i) / float(count);
      // Phase is summed step by step so that a glide bends the pitch without jumps: from 1400 to
      // 900 Hz, the step halfway through is that of 1150 Hz.
      phase += kTau * (n.fromHz + (n.toHz - n.fromHz) * t) / kSampleRate;
      // Rises over the first fortieth of the note, then falls in a straight line towards zero, so
      // a note neither starts nor ends with a click.
      const float envelope = std::min(1.0f, t * 40.0f) * (1.0f - t);
      const float wave = n.square ? (std::sin(phase) > 0 ? 0.6f : -0.6f) : std::sin(phase);
      out[first + i] += wave * envelope * n.volume;
    }
  }
  std::uint32_t state = 12345;
  const auto noisy = std::size_t(noiseSeconds * kSampleRate);
  for (std::size_t i = 0; i < noisy && i < out.size(); ++i)
    out[i] += Noise(state) * noise * (1.0f - float(i) / float(noisy));
  // Overlapping notes and noise are summed, so the total can leave [-1, 1] until it is clamped
  // here.
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
  return out;
}

// A cheerful loop in C major: a melody over a bass, eight bars.
std::vector<float> Music() {
  static constexpr float kMelody[] = {523, 659, 784, 659,  587, 698, 880, 698,
                                      523, 659, 784, 1047, 988, 784, 659, 587};
  static constexpr float kBass[] = {131, 175, 131, 196};
  const float beat = 0.3f;
  // Sixteen melody notes, each struck twice, fill 32 beats, as do eight bass bars of four: 9.6
  // seconds either way. Changing one count means changing the other.
  std::vector<float> out(std::size_t(16 * 2 * beat * kSampleRate), 0.0f);
  for (int i = 0; i < 16; ++i)
    for (int half = 0; half < 2; ++half) {
      const std::vector<float> note = Render(beat, {{0, beat, kMelody[i], kMelody[i], 0.18f}});
      const auto at = std::size_t((float(i * 2 + half) * beat) * kSampleRate);
      for (std::size_t k = 0; k < note.size() && at + k < out.size(); ++k) out[at + k] += note[k];
    }
  for (int bar = 0; bar < 8; ++bar) {
    const float hz = kBass[bar % 4];
    const std::vector<float> note = Render(beat * 4, {{0, beat * 4, hz, hz, 0.2f}});
    const auto at = std::size_t(float(bar) * beat * 4 * kSampleRate);
    for (std::size_t k = 0; k < note.size() && at + k < out.size(); ++k) out[at + k] += note[k];
  }
  return out;
}

// The engine's hum: a steady low buzz that loops without a click (whole cycles only).
std::vector<float> Engine() {
  const float hz = 55.0f;
  // Rounded down to whole samples, so that every period is identical and the last sample leads
  // back into the first; the pitch may end up slightly above hz.
  const std::size_t period = std::size_t(kSampleRate / hz);
  std::vector<float> out(period * 20);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float p = kTau * float(i % period) / float(period);
    out[i] =
        0.3f * std::sin(p) + 0.15f * std::sin(2 * p) + 0.08f * (std::sin(3 * p) > 0 ? 1.0f : -1.0f);
  }
  return out;
}

bool Has(const std::string& name, const char* word) {
  return name.find(word) != std::string::npos;
}

}  // namespace

std::vector<float> Synthesize(const std::string& clipName) {
  std::string n(clipName);
  // The cast to unsigned char matters: tolower is undefined for negative values other than EOF.
  std::transform(n.begin(), n.end(), n.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  // The first match wins, so order counts: a name holding both "engine" and "hit" gives the hum.
  if (Has(n, "music")) return Music();
  if (Has(n, "engine")) return Engine();
  if (Has(n, "click")) return Render(0.06f, {{0, 0.05f, 1400, 900, 0.5f}});
  if (Has(n, "fail"))
    return Render(1.2f, {{0, 0.35f, 392, 370, 0.4f, true},
                         {0.35f, 0.35f, 330, 311, 0.4f, true},
                         {0.7f, 0.5f, 262, 220, 0.4f, true}});
  if (Has(n, "success"))
    return Render(1.1f, {{0, 0.2f, 523, 523, 0.4f},
                         {0.18f, 0.2f, 659, 659, 0.4f},
                         {0.36f, 0.2f, 784, 784, 0.4f},
                         {0.54f, 0.5f, 1047, 1047, 0.45f}});
  if (Has(n, "eat"))
    return Render(0.45f, {{0, 0.12f, 300, 500, 0.35f}, {0.18f, 0.12f, 320, 560, 0.35f}}, 0.15f,
                  0.3f);
  if (Has(n, "hurt")) return Render(0.35f, {{0, 0.3f, 600, 250, 0.45f, true}});
  if (Has(n, "strike") || Has(n, "bite") || Has(n, "hit"))
    return Render(0.25f, {{0, 0.15f, 180, 80, 0.5f}}, 0.5f, 0.12f);
  if (Has(n, "step")) return Render(0.1f, {{0, 0.06f, 120, 90, 0.3f}}, 0.2f, 0.05f);
  if (Has(n, "splash")) return Render(0.6f, {{0, 0.2f, 900, 400, 0.1f}}, 0.5f, 0.55f);
  // Any other name, even an empty one, gets a short beep rather than silence.
  return Render(0.12f, {{0, 0.1f, 880, 880, 0.25f}});
}

}  // namespace ft::view
