#include "view/SpeechSynth.hpp"

#include <espeak-ng/espeak_ng.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "view/SoundSynth.hpp"

namespace ft::view {

struct SpeechSynth::Lines {
  std::mutex mutex;
  std::optional<std::string> pending;  // the latest line, not yet started
  std::uint64_t asked = 0;             // lines asked for so far; the latest is the one wanted
  AudioMixer::Samples ready;
  bool closed = false;  // the synth is gone: nothing more is made for it
};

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

// The process's one voice: espeak-ng's state is global, set up and used on this one thread,
// which lives until the process exits. Synths with a line to make wait in turn.
class Voice {
 public:
  static Voice& Get() {
    static Voice voice;
    return voice;
  }
  void Wake(std::shared_ptr<SpeechSynth::Lines> lines) {
    {
      std::lock_guard lock(mutex_);
      waiting_.push_back(std::move(lines));
    }
    wake_.notify_one();
  }

 private:
  // One line being made: where its samples go, and which line it is.
  struct Job {
    Voice* voice = nullptr;
    SpeechSynth::Lines* lines = nullptr;
    std::uint64_t line = 0;
    std::vector<short> samples;
  };

  Voice() : worker_([this] { Run(); }) {}
  ~Voice() {
    quit_ = true;
    {
      std::lock_guard lock(mutex_);  // the worker is waiting or will see quit_ before it waits
    }
    wake_.notify_one();
    worker_.join();
  }

  static bool Abandoned(const Job& job) {
    if (job.voice->quit_) return true;
    std::lock_guard lock(job.lines->mutex);
    return job.lines->closed || job.line != job.lines->asked;
  }

  static int OnSamples(short* wav, int count, espeak_EVENT* events) {
    auto* job = static_cast<Job*>(events->user_data);
    if (wav && count > 0) job->samples.insert(job->samples.end(), wav, wav + count);
    // Non-zero stops the synthesis: a newer line is wanted, its window closed, or the game ends.
    return Abandoned(*job) ? 1 : 0;
  }

  // Makes the latest line a synth asked for, unless it is gone or asked for nothing new.
  void Make(SpeechSynth::Lines& lines, int rate) {
    Job job{this, &lines, 0, {}};
    std::string text;
    {
      std::lock_guard lock(lines.mutex);
      if (lines.closed || !lines.pending) return;
      job.line = lines.asked;
      text = *std::exchange(lines.pending, std::nullopt);
    }
    espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                         nullptr, &job);
    auto samples = std::make_shared<const std::vector<float>>(Resample(job.samples, rate));
    std::lock_guard lock(lines.mutex);
    if (job.line == lines.asked) lines.ready = std::move(samples);
  }

  void Run() {
    const bool voice = SetUpVoice();
    if (voice) espeak_SetSynthCallback(&OnSamples);
    const int rate = voice ? espeak_ng_GetSampleRate() : 0;
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [&] { return quit_ || !waiting_.empty(); });
      if (quit_) break;
      const std::shared_ptr<SpeechSynth::Lines> lines = std::move(waiting_.front());
      waiting_.pop_front();
      if (!voice) continue;
      lock.unlock();
      Make(*lines, rate);
      lock.lock();
    }
    lock.unlock();
    if (voice) espeak_ng_Terminate();
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<SpeechSynth::Lines>> waiting_;
  std::atomic<bool> quit_ = false;
  std::thread worker_;
};

}  // namespace

SpeechSynth::SpeechSynth() : lines_(std::make_shared<Lines>()) {
  Voice::Get();  // the voice is set up while the window opens, not at its first line
}

SpeechSynth::~SpeechSynth() {
  std::lock_guard lock(lines_->mutex);
  lines_->closed = true;
}

void SpeechSynth::Say(std::string text) {
  {
    std::lock_guard lock(lines_->mutex);
    lines_->pending = std::move(text);
    ++lines_->asked;
    lines_->ready.reset();
  }
  Voice::Get().Wake(lines_);
}

AudioMixer::Samples SpeechSynth::TakeReady() {
  std::lock_guard lock(lines_->mutex);
  return std::exchange(lines_->ready, nullptr);
}

}  // namespace ft::view
