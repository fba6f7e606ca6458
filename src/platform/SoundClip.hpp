#pragma once
#include <string>

namespace ft {

// A sound clip by name; the view synthesises the sound that the name stands for.
struct SoundClip {
  std::string name;
  bool IsSet() const { return !name.empty(); }
  friend bool operator==(const SoundClip&, const SoundClip&) = default;
};

}  // namespace ft
