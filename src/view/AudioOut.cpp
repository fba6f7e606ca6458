/*
 * Brings the mixer in line with the engine's state on each Update and feeds SDL's audio device
 * from it. Update holds the device lock while it passes volumes, then sources, then speech to the
 * mixer; SDL calls Callback on its own thread, and that lock keeps Mix from running meanwhile.
 * What has been played is remembered between updates, per source in seen_ and as a line count in
 * spokenLines_, so that a sound or line is not passed on twice. With no device the same steps run,
 * but nothing calls Mix.
 */
#include "view/AudioOut.hpp"

#include <algorithm>
#include <cstring>
#include <iostream>

#include "platform/Engine.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/media/AudioSource.hpp"
#include "platform/speech/SpeechRequests.hpp"
#include "view/SoundSynth.hpp"

namespace ft::view {

namespace {

// One-shots older than this when a source is first seen were played before the view looked.
constexpr double kStaleShotSeconds = 0.25;

// The player's volume setting of a channel as a share; a setting never made is full volume.
float VolumeSetting(const SettingsStore& store, std::string_view key) {
  // A stored 40 gives 0.4, and a stored 250 is held to 100, giving 1.0.
  return store.HasKey(key) ? float(std::clamp(store.GetInt(key), 0, 100)) / 100.0f : 1.0f;
}

// Music is told apart by its clip's name, as the sound it stands for is.
AudioMixer::Channel ChannelOf(const SoundClip& clip) {
  return clip.name.find("music") != std::string::npos ? AudioMixer::Channel::Music
                                                      : AudioMixer::Channel::Sound;
}

// Keeps the device locked for a scope while the game's thread changes voices.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID d) : device_(d) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~DeviceLock() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

AudioOut::AudioOut() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOut::Callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    // The last 0 allows no change of format, so SDL converts where the hardware differs and
    // Callback can count on stereo floats at kSampleRate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  }
  if (!device_) {
    std::cerr << "fieldtrip: no audio device (" << SDL_GetError() << "): the game runs silent\n";
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

AudioOut::~AudioOut() {
  // Closing ends the callbacks while mixer_ still exists, as members are destroyed after this
  // body.
  if (device_) SDL_CloseAudioDevice(device_);
}

void AudioOut::Callback(void* self, Uint8* stream, int bytes) {
  // Mix adds to what is there, so the buffer must be silent first. A frame is two 4-byte floats:
  // 8192 bytes make 1024 frames.
  std::memset(stream, 0, std::size_t(bytes));
  static_cast<AudioOut*>(self)->mixer_.Mix(reinterpret_cast<float*>(stream),
                                           bytes / int(2 * sizeof(float)));
}

void AudioOut::Update(Engine& engine) {
  DeviceLock lock(device_);
  FollowVolumes(engine);
  FollowSources(engine);
  FollowSpeech(engine);
}

void AudioOut::FollowVolumes(Engine& engine) {
  const SettingsStore& store = engine.Store();
  mixer_.SetChannelVolume(AudioMixer::Channel::Music,
                          VolumeSetting(store, store_key::kMusicVolume));
  mixer_.SetChannelVolume(AudioMixer::Channel::Sound,
                          VolumeSetting(store, store_key::kSoundVolume));
}

void AudioOut::FollowSpeech(Engine& engine) {
  const auto& lines = SpeechRequests::Of(engine).Lines();
  if (!SpeechRequests::SpeechOn(engine.Store())) {
    mixer_.StopSpeech();
    speech_.TakeReady();  // a line made meanwhile is not heard later
    // Keeping the count up while speech is off means that switching it on does not read out the
    // backlog.
    spokenLines_ = lines.size();
    return;
  }
  // A new line cuts short the one speaking at once; of several new ones only the last is heard.
  if (lines.size() > spokenLines_) {
    mixer_.StopSpeech();
    speech_.Say(lines.back().text);
    spokenLines_ = lines.size();
  }
  if (AudioMixer::Samples line = speech_.TakeReady()) mixer_.Speak(line);
}

void AudioOut::FollowSources(Engine& engine) {
  const World& world = engine.GetWorld();
  const double gameSeconds = engine.Time();
  std::vector<std::uint64_t> stillLooping;
  std::unordered_map<Handle, Seen> seen;
  for (const AudioSource* source : world.FindAll<AudioSource>()) {
    if (!source->IsEnabled()) continue;
    const auto& shots = source->OneShots();
    auto it = seen_.find(source->GetHandle());
    Seen before;
    if (it != seen_.end()) {
      before = it->second;
    } else {
      // The scan stops at the first recent shot, so it relies on oldest-first order. At game time
      // 10.0 a shot from 9.7 is skipped and one from 9.8 is played.
      while (before.shots < shots.size() &&
             shots[before.shots].time < gameSeconds - kStaleShotSeconds)
        ++before.shots;
    }
    for (std::size_t i = before.shots; i < shots.size(); ++i)
      mixer_.PlayOnce(mixer_.Clip(shots[i].clip.name), shots[i].volume);
    const bool playing = source->IsPlaying() && source->clip.IsSet();
    const float volume = source->mute ? 0.0f : source->volume;
    if (playing && source->loop) {
      const std::uint64_t key = source->GetHandle().Key();
      mixer_.Loop(key, mixer_.Clip(source->clip.name), volume, source->pitch,
                  ChannelOf(source->clip));
      stillLooping.push_back(key);
    } else if (playing && !before.playing) {
      // Started only on the change to playing; without that test each update would start the clip
      // again.
      mixer_.PlayOnce(mixer_.Clip(source->clip.name), volume);
    }
    seen[source->GetHandle()] = {shots.size(), playing};
  }
  // Replacing the whole map forgets sources that are gone or disabled; one enabled again counts as
  // first seen, with the stale-shot test applied anew.
  seen_ = std::move(seen);
  for (std::uint64_t key : mixer_.LoopKeys())
    if (std::find(stillLooping.begin(), stillLooping.end(), key) == stillLooping.end())
      mixer_.StopLoop(key);
}

void AudioOut::SetPaused(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioOut::SetMuted(bool muted) {
  DeviceLock lock(device_);
  muted_ = muted;
  mixer_.SetMasterVolume(muted ? 0.0f : 1.0f);
}

}  // namespace ft::view
