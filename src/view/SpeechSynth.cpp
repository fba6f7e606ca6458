#include "view/SpeechSynth.hpp"

#include <espeak-ng/espeak_ng.h>

#include <iostream>
#include <utility>
#include <vector>

#include "view/SoundSynth.hpp"

namespace ft::view {

namespace {

// A bright young voice: a female variant raised in pitch, a lively range, slower than the
// default 175 words a minute so a six-year-old can follow.
constexpr const char* kVoice = "en+f4";
constexpr int kPitch = 72;
constexpr int kRange = 70;
constexpr int kWordsPerMinute = 140;
constexpr float kLoudness = 0.9f;

// espeak-ng's 16-bit samples at its own rate, to floats at the mixer's rate (linear).
std::vector<float> Resample(const std::vector<short>& in, int fromRate) {
  std::vector<float> out;
  if (in.empty() || fromRate <= 0) return out;
  const double step = double(fromRate) / double(kSampleRate);
  out.reserve(std::size_t(double(in.size()) / step) + 1);
  for (double at = 0.0; at < double(in.size() - 1); at += step) {
    const std::size_t i = std::size_t(at);
    const double f = at - double(i);
    out.push_back(float((double(in[i]) * (1.0 - f) + double(in[i + 1]) * f) / 32768.0) * kLoudness);
  }
  return out;
}

bool SetUpVoice() {
  espeak_ng_InitializePath(nullptr);
  espeak_ng_ERROR_CONTEXT context = nullptr;
  espeak_ng_STATUS status = espeak_ng_Initialize(&context);
  if (status == ENS_OK) status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
  if (status == ENS_OK) status = espeak_ng_SetVoiceByName(kVoice);
  if (status != ENS_OK) {
    char message[256] = {};
    espeak_ng_GetStatusCodeMessage(status, message, sizeof message);
    std::cerr << "fieldtrip: no speech voice (" << message << "): texts are not read aloud\n";
    espeak_ng_ClearErrorContext(&context);
    return false;
  }
  espeak_ng_SetParameter(espeakPITCH, kPitch, 0);
  espeak_ng_SetParameter(espeakRANGE, kRange, 0);
  espeak_ng_SetParameter(espeakRATE, kWordsPerMinute, 0);
  return true;
}

}  // namespace

// One line being made: where its samples go, and which line it is.
struct SpeechSynth::Job {
  SpeechSynth* synth = nullptr;
  std::uint64_t line = 0;
  std::vector<short> samples;
};

SpeechSynth::SpeechSynth() : worker_([this] { Run(); }) {}

SpeechSynth::~SpeechSynth() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void SpeechSynth::Say(std::string text) {
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(text);
    ++asked_;
    ready_.reset();
  }
  wake_.notify_one();
}

AudioMixer::Samples SpeechSynth::TakeReady() {
  std::lock_guard lock(mutex_);
  return std::exchange(ready_, nullptr);
}

bool SpeechSynth::Abandoned(std::uint64_t line) {
  std::lock_guard lock(mutex_);
  return quit_ || line != asked_;
}

int SpeechSynth::OnSamples(short* wav, int count, void* events) {
  auto* job = static_cast<Job*>(static_cast<espeak_EVENT*>(events)->user_data);
  if (wav && count > 0) job->samples.insert(job->samples.end(), wav, wav + count);
  // Non-zero stops the synthesis: a newer line is wanted, or the game is closing.
  return job->synth->Abandoned(job->line) ? 1 : 0;
}

void SpeechSynth::Run() {
  const bool voice = SetUpVoice();
  if (voice)
    espeak_SetSynthCallback(
        [](short* wav, int count, espeak_EVENT* events) { return OnSamples(wav, count, events); });
  const int rate = voice ? espeak_ng_GetSampleRate() : 0;
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return quit_ || pending_; });
    if (quit_) break;
    Job job{this, asked_, {}};
    const std::string text = *std::exchange(pending_, std::nullopt);
    if (!voice) continue;
    lock.unlock();
    espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                         nullptr, &job);
    auto samples = std::make_shared<const std::vector<float>>(Resample(job.samples, rate));
    lock.lock();
    if (job.line == asked_) ready_ = std::move(samples);
  }
  lock.unlock();
  if (voice) espeak_ng_Terminate();
}

}  // namespace ft::view
