#pragma once
#include <string_view>

#include "platform/Binder.hpp"
#include "platform/Component.hpp"
#include "platform/SoundClip.hpp"
#include "platform/ui/Text.hpp"

// The settings a parent or child picks, kept in the settings store under keys of our own:
// music and sound volume ("MusicVolume", "SoundVolume", 0 to 100, in steps), speech on or off
// ("SpeechOn", on when never set) and left-handed controls ("LeftHanded"). Its labels show the
// stored values; its object carries the sound source for the click.
class SettingsPanel : public ft::Component {
 public:
  static constexpr int kVolumeStep = 20;

  ft::Ref<ft::Text> musicValue;
  ft::Ref<ft::Text> soundValue;
  ft::Ref<ft::Text> speechValue;
  ft::Ref<ft::Text> handValue;
  ft::SoundClip clickSound;

  void Update() override;
  void MusicLouder();
  void MusicQuieter();
  void SoundLouder();
  void SoundQuieter();
  void ToggleSpeech();
  void ToggleLeftHanded();
  static void Bind(ft::Binder<SettingsPanel>& b);

 private:
  void Click();
  void StepVolume(std::string_view key, int step);
  void Toggle(std::string_view key, bool whenUnset);
};
