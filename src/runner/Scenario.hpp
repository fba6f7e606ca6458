#pragma once
#include <array>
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
  enum class Kind {
    Log,
    Store,
    Active,
    Scene,
    Quit,
    Text,
    Sound,
    Ad,
    Url,
    Spoken,
    Removed,
    Count,
    Near,
    Field,
    Time,
    // A press on the object's button would be refused (expect only).
    Refused,
  };
  Kind kind = Kind::Log;
  // "not": the condition holds when the state does not.
  bool negated = false;
  // The log line, store key, object path, scene name, sound clip, ad request, URL, spoken text
  // or component class (count).
  std::string subject;
  std::int32_t value = 0;  // store, count
  bool active = false;     // active
  std::string text;        // text
  // sound: the volume it must have been played at, and the object whose sources played it.
  std::optional<float> volume;
  std::optional<std::string> onPath;
  // field: the component class and its field, and the value as a scene file writes it (JSON).
  std::string component;
  std::string member;
  std::string json;
  std::array<float, 3> point{};  // near
  double number = 0.0;           // near: the radius; time: the game time in seconds
};

// One line of a scenario: what a tester does or checks.
struct ScenarioStep {
  enum class Kind { Wait, Frames, Hold, Release, Tap, Press, Until, Expect, Call, Set };
  Kind kind = Kind::Wait;
  // Where the line is written: the scenario file or a file it includes.
  std::filesystem::path file;
  int line = 0;
  // The line as written, without its comment, for messages.
  std::string text;
  double seconds = 0.0;     // wait; the timeout of until
  std::int64_t frames = 0;  // frames
  // The input name (hold, release, tap) or the object path (press, call, set).
  std::string name;
  // Whether the input name is an axis (hold NAME VALUE) or a button or key (hold NAME).
  bool axis = false;
  float axisValue = 0.0f;
  Condition condition;  // until, expect
  // call and set: the component class and its operation or field; call's integer argument;
  // set's value as a scene file writes it (JSON).
  std::string component;
  std::string member;
  std::optional<std::int32_t> argument;
  std::string json;
};

struct Scenario {
  std::filesystem::path file;
  // From the header lines; scenes-dir is already resolved against the scenario's folder.
  std::optional<std::filesystem::path> scenesDir;
  std::optional<std::string> startScene;
  std::optional<ads::AdMode> adMode;
  std::optional<float> frameSeconds;
  // Values written to the settings store before the first scene loads ("Level" 4 starts a
  // play-through at level 4 the way the level selector would).
  std::vector<std::pair<std::string, std::int32_t>> storedValues;
  // "length MIN MAX": the game time the whole scenario plays must lie within it, so a level's
  // play-through proves the level is neither over in seconds nor endless. Its line is kept
  // for the message.
  struct Length {
    double min = 0.0;
    double max = 0.0;
    std::filesystem::path file;
    int line = 0;
    std::string text;
  };
  std::optional<Length> length;
  std::vector<ScenarioStep> steps;
};

}  // namespace ft::runner
