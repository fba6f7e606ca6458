/*
 * Records which clip each layer plays. Playing a clip replaces the one on its layer, leaves other
 * layers alone and adds to the history.
 */
#include "platform/media/Animation.hpp"

namespace ft {

void Animation::Awake() {
  if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::Play(const std::string& clipName) {
  // Looking up an unknown clip creates its settings, so it lands on layer 0. The layer is read
  // now; changing it later does not move the clip.
  current_[states_[clipName].layer] = clipName;
  history_.push_back(clipName);
}

void Animation::CrossFade(const std::string& clipName, float /*fadeSeconds*/) {
  Play(clipName);
}

bool Animation::IsPlaying(const std::string& clipName) const {
  for (const auto& [layer, name] : current_)
    if (name == clipName) return true;
  return false;
}

const std::string& Animation::Current(int layer) const {
  // Static, so the returned reference stays valid when the layer is empty.
  static const std::string none;
  auto it = current_.find(layer);
  return it == current_.end() ? none : it->second;
}

const Animation::ClipState* Animation::Find(const std::string& clipName) const {
  auto it = states_.find(clipName);
  return it == states_.end() ? nullptr : &it->second;
}

void Animation::Bind(Binder<Animation>& b) {
  b.Field("clips", &Animation::clips)
      .Field("clip", &Animation::clip)
      .Field("playAutomatically", &Animation::playAutomatically);
}
FT_REGISTER_COMPONENT(Animation);

}  // namespace ft
