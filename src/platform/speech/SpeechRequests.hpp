#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EngineSystem.hpp"
#include "platform/Handle.hpp"

namespace ft {

class Engine;
class SettingsStore;
class SpokenText;
class World;

// The lines the game asked to be read aloud, in order, like the one-shots of a sound source:
// the view speaks each new one (cutting short the one before), headless runs and tests read them.
// At the end of each frame it looks at the labels shown, so a label shown in a frame is heard
// in that frame with the text it was given in it.
class SpeechRequests : public EngineSystem {
 public:
  struct Line {
    std::string text;
    double time = 0.0;        // game time when asked
    std::uint64_t frame = 0;  // the frame that asked
  };

  explicit SpeechRequests(World& world) : world_(world) {}

  // The engine's record.
  static SpeechRequests& Of(Engine& engine);
  // Whether the player has speech on in this store.
  static bool SpeechOn(const SettingsStore& store);

  // Records a line asked for at a game time in a frame.
  void Say(std::string text, double gameSeconds, std::uint64_t frame);
  // Every line so far.
  const std::vector<Line>& Lines() const { return lines_; }
  // The texts of every line so far.
  std::vector<std::string> Texts() const;
  // Number of times a text was asked for.
  int Count(std::string_view text) const;

  // A spoken label while it is shown, looked at the end of each frame.
  void Watch(const SpokenText& label);
  void Unwatch(const SpokenText& label);
  void EndOfFrame() override;

 private:
  World& world_;
  std::vector<Line> lines_;
  std::vector<Handle> shown_;
};

}  // namespace ft
