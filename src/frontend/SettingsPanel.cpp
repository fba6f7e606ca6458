/*
 * Edits four settings that live in the settings store, with no copy kept in the panel. The button
 * operations go through StepVolume or Toggle, which click, read the current value with its default
 * and write the new one. Update then reads the store again and rewrites the labels, so a change
 * made elsewhere shows up too.
 */
#include "frontend/SettingsPanel.hpp"

#include <algorithm>
#include <string>

#include "platform/Engine.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/media/AudioSource.hpp"

namespace {
constexpr float kClickVolume = 0.1f;
constexpr int kFullVolume = 100;

// A volume never set plays in full.
int Volume(const ft::SettingsStore& store, std::string_view key) {
  // The clamp keeps a stored value outside the range, such as 140, from being shown or stepped
  // from; it counts as 100.
  return store.HasKey(key) ? std::clamp(store.GetInt(key), 0, kFullVolume) : kFullVolume;
}

bool Flag(const ft::SettingsStore& store, std::string_view key, bool whenUnset) {
  // Any number other than 0 counts as on.
  return store.HasKey(key) ? store.GetInt(key) != 0 : whenUnset;
}
}  // namespace

void SettingsPanel::Update() {
  const ft::SettingsStore& store = GetEngine().Store();
  musicValue->text = std::to_string(Volume(store, ft::store_key::kMusicVolume));
  soundValue->text = std::to_string(Volume(store, ft::store_key::kSoundVolume));
  // The defaults given here must match those in ToggleSpeech and ToggleLeftHanded, or the first
  // press would seem to do nothing.
  speechValue->text = Flag(store, ft::store_key::kSpeechOn, true) ? "On" : "Off";
  handValue->text = Flag(store, ft::store_key::kLeftHanded, false) ? "Left" : "Right";
}

void SettingsPanel::MusicLouder() {
  StepVolume(ft::store_key::kMusicVolume, kVolumeStep);
}
void SettingsPanel::MusicQuieter() {
  StepVolume(ft::store_key::kMusicVolume, -kVolumeStep);
}
void SettingsPanel::SoundLouder() {
  StepVolume(ft::store_key::kSoundVolume, kVolumeStep);
}
void SettingsPanel::SoundQuieter() {
  StepVolume(ft::store_key::kSoundVolume, -kVolumeStep);
}
void SettingsPanel::ToggleSpeech() {
  Toggle(ft::store_key::kSpeechOn, true);
}
void SettingsPanel::ToggleLeftHanded() {
  Toggle(ft::store_key::kLeftHanded, false);
}

void SettingsPanel::StepVolume(std::string_view key, int step) {
  Click();
  ft::SettingsStore& store = GetEngine().Store();
  // Starts from the effective volume: a volume never set goes from 100 to 80 on the first step
  // down, and a stored 10 goes to 0, not -10.
  store.SetInt(std::string(key), std::clamp(Volume(store, key) + step, 0, kFullVolume));
}

void SettingsPanel::Toggle(std::string_view key, bool whenUnset) {
  Click();
  ft::SettingsStore& store = GetEngine().Store();
  // The default decides the first press: speech never set reads as on and is stored as 0, while
  // left-handed never set reads as off and is stored as 1.
  store.SetInt(std::string(key), Flag(store, key, whenUnset) ? 0 : 1);
}

void SettingsPanel::Click() {
  if (ft::AudioSource* source = Get<ft::AudioSource>())
    source->PlayOneShot(clickSound, kClickVolume);
}

void SettingsPanel::Bind(ft::Binder<SettingsPanel>& b) {
  b.Field("musicValue", &SettingsPanel::musicValue)
      .Field("soundValue", &SettingsPanel::soundValue)
      .Field("speechValue", &SettingsPanel::speechValue)
      .Field("handValue", &SettingsPanel::handValue)
      .Field("clickSound", &SettingsPanel::clickSound)
      .Operation("MusicLouder", &SettingsPanel::MusicLouder)
      .Operation("MusicQuieter", &SettingsPanel::MusicQuieter)
      .Operation("SoundLouder", &SettingsPanel::SoundLouder)
      .Operation("SoundQuieter", &SettingsPanel::SoundQuieter)
      .Operation("ToggleSpeech", &SettingsPanel::ToggleSpeech)
      .Operation("ToggleLeftHanded", &SettingsPanel::ToggleLeftHanded);
}
FT_REGISTER_COMPONENT(SettingsPanel);
