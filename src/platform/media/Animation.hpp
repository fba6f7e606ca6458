#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/Component.hpp"

namespace ft {

// A clip-based animation player as recorded state: play or cross-fade a clip by name, with a
// speed and a layer per clip. The view animates characters from the current clip.
class Animation : public Component {
 public:
  std::vector<std::string> clips;  // authored clip names
  std::string clip;                // the default clip, played on awake when set
  bool playAutomatically = true;

  struct ClipState {
    float speed = 1.0f;
    int layer = 0;
  };

  // Plays a clip at once (on its layer).
  void Play(const std::string& clipName);
  // Fades to a clip over fadeSeconds; as recorded state it plays the clip at once.
  void CrossFade(const std::string& clipName, float fadeSeconds = 0.3f);
  bool IsPlaying(const std::string& clipName) const;
  // The clip last played or faded to on a layer ("" when none).
  const std::string& Current(int layer = 0) const;
  // Per-clip settings, created on first use.
  ClipState& operator[](const std::string& clipName) { return states_[clipName]; }
  const ClipState* Find(const std::string& clipName) const;

  // Every clip played or faded to, in order, for tests.
  const std::vector<std::string>& History() const { return history_; }

  void Awake() override;
  static void Bind(Binder<Animation>& b);

 private:
  std::map<std::string, ClipState, std::less<>> states_;
  std::map<int, std::string> current_;
  std::vector<std::string> history_;
};

}  // namespace ft
