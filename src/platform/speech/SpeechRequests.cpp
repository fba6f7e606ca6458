/*
 * Keeps a growing log of requested lines and the handles of the labels on show. Each SpokenText
 * adds and removes its own handle, and EndOfFrame calls Look on it, which may come back through
 * Say to append a line.
 */
#include "platform/speech/SpeechRequests.hpp"

#include <algorithm>

#include "platform/Engine.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/speech/SpokenText.hpp"

namespace ft {

SpeechRequests& SpeechRequests::Of(Engine& engine) {
  return *engine.FindSystem<SpeechRequests>();
}

bool SpeechRequests::SpeechOn(const SettingsStore& store) {
  // A store without the key counts as speech on; only a stored 0 turns it off.
  return !store.HasKey(store_key::kSpeechOn) || store.GetInt(store_key::kSpeechOn) != 0;
}

void SpeechRequests::Say(std::string text, double gameSeconds, std::uint64_t frame) {
  lines_.push_back({std::move(text), gameSeconds, frame});
}

std::vector<std::string> SpeechRequests::Texts() const {
  std::vector<std::string> texts;
  for (const Line& l : lines_) texts.push_back(l.text);
  return texts;
}

int SpeechRequests::Count(std::string_view text) const {
  return int(
      std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

void SpeechRequests::Watch(const SpokenText& label) {
  shown_.push_back(label.GetHandle());
}

void SpeechRequests::Unwatch(const SpokenText& label) {
  std::erase(shown_, label.GetHandle());
}

void SpeechRequests::EndOfFrame() {
  World& world = world_;
  // Handles that no longer resolve to a SpokenText are skipped.
  for (Handle h : shown_)
    if (auto* label = dynamic_cast<SpokenText*>(world.ResolveComponent(h))) label->Look();
}

}  // namespace ft
