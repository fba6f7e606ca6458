#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Input.hpp"
#include "platform/ads/AdMode.hpp"
#include "runner/Scenario.hpp"
#include "runner/StateHash.hpp"

namespace ft::runner {

// What a run starts from: the first scene, its folder, the ad networks' mode and the store as it
// was before the first scene loaded. The game draws no random numbers, so there is no seed.
struct ReplayStart {
  std::string scene;
  std::filesystem::path scenesDir;
  ads::AdMode adMode = ads::AdMode::None;
  std::map<std::string, std::int32_t> store;
  // The scene files' fingerprint (HashScenes), when recorded.
  std::optional<std::uint64_t> scenesHash;
};

// A queued press as recorded: the button by its object's path (handles differ from run to run),
// or a tap on a full-screen ad, with where on the screen it was.
struct ReplayPress {
  UiEvent::Kind kind = UiEvent::Kind::PressButton;
  std::string path;
  float x = 0.0f;
  float y = 0.0f;
};

// One frame of a recorded run: the steps a scenario took before it (calls, patched fields), how
// the input its writers left changed since the frame before, the presses queued for it, and its
// frame time. Only changes are kept, so an hour's play stays small.
struct ReplayFrame {
  std::vector<ScenarioStep> stepsBefore;
  std::vector<std::pair<std::string, float>> axes;
  std::vector<std::pair<std::string, Input::ButtonWrite>> buttons;
  std::vector<ReplayPress> presses;
  float seconds = 0.0f;
};

// A replay file in memory. The file is text, one line each:
//   fieldtrip replay 1
//   scene NAME / scenes-dir FOLDER / scenes HASH / ads MODE / store VALUE KEY   the start
//   axis NAME VALUE / button NAME HELD TAPPED                        input that changed
//   press X Y PATH / close-ad X Y / click-ad X Y                     a queued press
//   do STEP                                                          a scenario's call or set
//   frame SECONDS                                                    a frame ran
//   end TRANSFORMS STORE OBJECTS                                     the hashes at a clean end
// Numbers that must come back bit for bit are written in hexadecimal floating point.
struct ReplayTape {
  ReplayStart start;
  std::vector<ReplayFrame> frames;
  // Steps after the last frame.
  std::vector<ScenarioStep> stepsAfter;
  // The recorded run's end; missing when it did not end cleanly (a crash).
  std::optional<StateHash> end;

  struct Loaded;
  static Loaded Load(const std::filesystem::path& file);
  // The frame in which the run's time first reaches seconds (the last frame when it never does).
  std::int64_t FramesUntil(double seconds) const;
};

struct ReplayTape::Loaded {
  std::optional<ReplayTape> tape;
  std::string error;  // "FILE:LINE: what is wrong"
};

// Writing the lines, for the recorder.
namespace replay_line {
std::string Header();
std::string Start(const ReplayStart& start);
std::string Axis(const std::string& name, float value);
std::string Button(const std::string& name, const Input::ButtonWrite& write);
std::string Press(const ReplayPress& press);
std::string Step(const std::string& text);
std::string Frame(float seconds);
std::string End(const StateHash& hash);
}  // namespace replay_line

}  // namespace ft::runner
