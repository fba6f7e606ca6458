#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/ads/AdMode.hpp"

namespace ft::runner {

// What the command line asks of a run. Unset values take the scenario's or the built-in default.
struct RunOptions {
  bool headless = false;
  std::optional<std::string> scene;
  std::optional<std::filesystem::path> scenesDir;
  std::optional<float> frameSeconds;
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;
  std::optional<std::filesystem::path> dataDir;
  bool freshData = false;
  std::optional<std::filesystem::path> scenario;
  std::optional<std::filesystem::path> logFile;
  bool checkScenes = false;
  bool checkUi = false;
  std::optional<std::string> bakeNavigation;  // the scene whose navigation mesh to bake
  // How the simulated ad networks answer during the run.
  std::optional<ads::AdMode> adMode;
  // The window's frame-rate cap, and a screenshot of the last frame to save.
  int fps = 60;
  std::optional<std::filesystem::path> screenshot;
  // A scenario played in the window, and the window's size in pixels.
  bool windowed = false;
  int windowWidth = 1280;
  int windowHeight = 720;
  bool windowSizeChosen = false;  // --window-size given
  // Frame count, mean rate and frame-time percentiles printed at the end.
  bool stats = false;
  // Write the run's input to a replay file; play one back; show a replay's moment as a PNG.
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> replay;
  struct ScreenshotAt {
    double seconds = 0.0;
    std::filesystem::path file;
  };
  std::optional<ScreenshotAt> screenshotAt;
  // The play-tester plays every level from the main menu on a fresh store held in memory.
  bool autoplay = false;
};

struct CommandLine {
  // Set when the run goes ahead.
  std::optional<RunOptions> options;
  // Otherwise the process ends with this code (0 after --help, 2 for a bad value) ...
  int exitCode = 0;
  // ... after printing this (help text or the error).
  std::string message;
};

// Reads the command line; a bad value yields a message naming the option and exit code 2.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The first scene when none is named.
inline constexpr const char* kDefaultScene = "MainMenu";
// None, as an engine without networks installed: a run is not held by ads unless it asks.
inline constexpr ads::AdMode kDefaultAdMode = ads::AdMode::None;
// The frame times a run accepts (--dt, a scenario's dt).
inline constexpr float kMinFrameSeconds = 1e-6f;
inline constexpr float kMaxFrameSeconds = 1.0f;
// The frame time when none is given.
inline constexpr float kDefaultFrameSeconds = 1.0f / 60.0f;
// The most frames one run may count: over a year of play at 60 frames a second. Game time (a
// double) still moves on by the smallest frame time after that many, and frame arithmetic stays
// far from the ends of its integers. Longer runs are refused on the command line.
inline constexpr std::int64_t kMaxRunFrames = 2147483647;
// How long the play-tester lets a dialog stand before it presses on: a glance in a test, time
// to hear it read aloud in the window's demo.
inline constexpr double kAutoplayReadingSeconds = 0.5;
inline constexpr double kAutoplayDemoReadingSeconds = 2.0;
// Game seconds a plain run lasts when neither --frames nor --seconds is given.
inline constexpr double kDefaultRunSeconds = 10.0;

// The scenes folder of an installed copy (../scenes beside the executable's folder) when it
// exists, else the source tree's.
std::filesystem::path DefaultScenesDir(const std::filesystem::path& executable);
// Frames a span of game seconds takes at a frame time (a partial frame counts as one).
std::int64_t FramesFor(double seconds, float frameSeconds);

}  // namespace ft::runner
