#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdMode.hpp"

namespace ft::runner {

// A state of the running game a scenario can wait for or expect.
struct Condition {
  enum class Kind { Log, Store, Active, Scene, Quit };
  Kind kind = Kind::Log;
  // "not": the condition holds when the state does not.
  bool negated = false;
  // The log line, store key, object path or scene name.
  std::string subject;
  std::int32_t value = 0;  // store
  bool active = false;     // active
};

// One line of a scenario: what a tester does or checks.
struct ScenarioStep {
  enum class Kind { Wait, Frames, Hold, Release, Tap, Press, Until, Expect };
  Kind kind = Kind::Wait;
  int line = 0;
  // The line as written, without its comment, for messages.
  std::string text;
  double seconds = 0.0;     // wait; the timeout of until
  std::int64_t frames = 0;  // frames
  // The input name (hold, release, tap) or the object path (press).
  std::string name;
  // Whether the input name is an axis (hold NAME VALUE) or a button or key (hold NAME).
  bool axis = false;
  float axisValue = 0.0f;
  Condition condition;  // until, expect
};

struct Scenario {
  std::filesystem::path file;
  // From the header lines; scenes-dir is already resolved against the scenario's folder.
  std::optional<std::filesystem::path> scenesDir;
  std::optional<std::string> startScene;
  std::optional<ads::AdMode> adMode;
  // Values written to the settings store before the first scene loads ("Level" 4 starts a
  // play-through at level 4 the way the level selector would).
  std::vector<std::pair<std::string, std::int32_t>> storedValues;
  std::vector<ScenarioStep> steps;
};

}  // namespace ft::runner
