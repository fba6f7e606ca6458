#pragma once
#include <string_view>

// Every key kept in the settings store, named once. The texts are what players' stores already
// hold: a changed text loses their progress and settings.
namespace ft::store_key {

// Progress.
inline constexpr std::string_view kLevel = "Level";            // the level the gameplay scene plays
inline constexpr std::string_view kSavedLevel = "SavedLevel";  // the furthest level reached
inline constexpr std::string_view kTotalMoney = "TotalMoney";  // the coin total
inline constexpr std::string_view kTexture = "Texture";        // read at level start, never written
inline constexpr std::string_view kTutorial =
    "Tutorial";  // 1 once the last tutorial page was passed
inline constexpr std::string_view kUnlocked = "Unlocked";    // 1 once level 9 or above was chosen
inline constexpr std::string_view kUnlocked1 = "Unlocked1";  // written right after "Unlocked"
inline constexpr std::string_view kLoading = "loading";      // 1 once the boot loading gave way

// The player's settings.
inline constexpr std::string_view kMusicVolume = "MusicVolume";  // 0 to 100
inline constexpr std::string_view kSoundVolume = "SoundVolume";  // 0 to 100
inline constexpr std::string_view kSpeechOn = "SpeechOn";        // on (1) also when never set
inline constexpr std::string_view kLeftHanded = "LeftHanded";    // 1 swaps the controls

}  // namespace ft::store_key
