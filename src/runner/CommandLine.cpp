/*
 * Turns the program's arguments into a RunOptions, or into a message and an exit code when the run
 * must not start. Checks happen in three stages: the CLI library tests single values and which
 * options exclude or need each other, then texts kept in local strings are converted, then
 * CheckTogether judges combinations that need several values at once. The first stage that refuses
 * ends the parse. Two helpers find the scenes folder and turn a span of seconds into a frame
 * count.
 */
#include "runner/CommandLine.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include <CLI/CLI.hpp>

#include "platform/NumberText.hpp"

namespace ft::runner {

namespace {

constexpr int kBadCommandLine = 2;

// A number from least to most: NaN and the infinities are refused like any value out of range.
CLI::Validator FiniteIn(double least, double most, const std::string& what) {
  // The library takes an empty string as accepted and other text as the error. The lambda captures
  // by value because the validator outlives this call.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        double value = 0;
        if (!CLI::detail::lexical_cast(text, value)) return "\"" + text + "\" is not a number";
        if (std::isfinite(value) && value >= least && value <= most) return {};
        return text + " is not " + what;
      },
      "NUMBER");
}

// What the options ask together that no run can do: a run longer than a run can count at the
// frame time it would run at, or a picture of a scenario played without its window.
std::string CheckTogether(const RunOptions& o) {
  std::ostringstream out;
  // The shorter of the two frame times gives the larger frame count, so the limit is tested
  // against that. With --fps 120 and no --dt, 20000000 seconds make 2.4 billion frames of 1/120 s
  // and are refused, though at 1/60 s they would be 1.2 billion and fit.
  const double frameSeconds =
      std::min(double(o.frameSeconds.value_or(kDefaultFrameSeconds)), 1.0 / o.fps);
  if (o.seconds && *o.seconds / frameSeconds > double(kMaxRunFrames))
    out << "--seconds: " << *o.seconds << " is longer than a run can hold (" << kMaxRunFrames
        << " frames of " << frameSeconds << " s)\n";
  else if (o.screenshot && o.scenario && !o.windowed)
    out << "--screenshot: a scenario is drawn only with --windowed\n";
  // Empty when the options fit together.
  return out.str();
}

}  // namespace

// The options write straight into `o` and the local strings below, so these must stay alive until
// app.parse has returned. The returned option pointers are kept where a later rule has to refer to
// them.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
  RunOptions o;
  CLI::App app{"Field Trip: a 3D mission game for children.", "fieldtrip"};
  auto* headless =
      app.add_flag("--headless", o.headless,
                   "Run with no window at a fixed frame time, as fast as the machine allows");
  app.add_option("--scene", o.scene, "First scene to load (default MainMenu)");
  app.add_option("--scenes-dir", o.scenesDir, "Folder of the scene files NAME.json")
      ->check(CLI::ExistingDirectory);
  app.add_option("--dt", o.frameSeconds, "Frame time in seconds (default 1/60)")
      ->check(
          FiniteIn(kMinFrameSeconds, kMaxFrameSeconds, "a frame time from 0.000001 to 1 seconds"));
  auto* frames = app.add_option("--frames", o.frames, "Frames to run (default 10 s worth)")
                     ->check(CLI::Range(std::int64_t{0}, kMaxRunFrames));
  auto* seconds = app.add_option("--seconds", o.seconds, "Seconds of frames to run")
                      ->check(FiniteIn(0.0, std::numeric_limits<double>::max(),
                                       "a number of seconds, 0 or more"));
  // The library applies an exclusion in both directions, so stating it on one of the two options
  // is enough.
  frames->excludes(seconds);
  app.add_option("--data-dir", o.dataDir,
                 "Folder of the settings store (default $XDG_DATA_HOME/field-trip)");
  app.add_flag("--fresh-data", o.freshData, "Delete every stored value before the run");
  auto* scenario = app.add_option("--scenario", o.scenario, "Play a scenario file and judge it")
                       ->check(CLI::ExistingFile);
  scenario->excludes(frames)->excludes(seconds);
  app.add_option("--log", o.logFile, "Write the log to this file instead of standard output");
  // The lower bound of 1 also keeps the division by `fps` in CheckTogether away from zero.
  app.add_option("--fps", o.fps, "Frame-rate cap of the window (default 60)")
      ->check(CLI::Range(1, 1000));
  auto* screenshot = app.add_option(
      "--screenshot", o.screenshot,
      "Save the last frame of the window as a PNG and exit (with --frames or --seconds; no "
      "display needed; not with --headless)");
  auto* windowed = app.add_flag("--windowed", o.windowed,
                                "Play the scenario in the window, paced to the frame-rate cap, "
                                "its presses clicked on screen");
  windowed->needs(scenario);
  std::string size;
  app.add_option("--window-size", size, "Window size in pixels, WIDTHxHEIGHT (default 1280x720)")
      ->check(CLI::Validator(
          [](std::string& text) {
            int w = 0, h = 0;
            char x = 0, rest = 0;
            // The fourth conversion catches trailing text, so exactly three matches mean a
            // complete size: "1280x720" gives 3, "1280x720p" gives 4 and "1280" gives 1.
            return std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) == 3 && x == 'x' &&
                           w >= 64 && h >= 64 && w <= 16384 && h <= 16384
                       ? std::string()
                       : "not a window size \"" + text + "\" (expected WIDTHxHEIGHT, 64 to 16384)";
          },
          "WIDTHxHEIGHT"));
  app.add_flag("--stats", o.stats,
               "Print the frames run, the mean frame rate and the 50th/95th/99th percentile frame "
               "times at the end");
  auto* record = app.add_option("--record", o.record,
                                "Write every frame's input and the start state to a replay file");
  auto* replay =
      app.add_option("--replay", o.replay, "Play a replay file back, headless or in a window")
          ->check(CLI::ExistingFile);
  replay->excludes(record)->excludes(scenario)->excludes(frames)->excludes(seconds);
  // Both words arrive as text, since one option holds a number and a file name; the first is
  // converted after the parse.
  std::vector<std::string> screenshotAt;
  app.add_option("--screenshot-at", screenshotAt,
                 "With --replay: save the frame at SECONDS of the replay as a PNG and exit")
      ->expected(2)
      ->type_name("SECONDS OUT.png")
      ->needs(replay);
  auto* checkScenes =
      app.add_flag("--check-scenes", o.checkScenes,
                   "Build every scene file of the scenes folder and report every error");
  auto* checkUi = app.add_flag(
      "--check-ui", o.checkUi,
      "Play every screen through the states a player reaches and report targets, texts "
      "and contrasts a child cannot use, and widgets that cover a button");
  // These runs draw nothing, so the picture would silently not be taken.
  screenshot->excludes(headless)->excludes(checkScenes)->excludes(checkUi);
  auto* bake = app.add_option("--bake-navigation", o.bakeNavigation,
                              "Bake the navigation mesh of a scene beside its file and exit")
                   ->type_name("SCENE");
  // Stated here because `bake` does not exist yet where the other exclusions of the screenshot are
  // listed.
  screenshot->excludes(bake);

  app.add_flag("--autoplay", o.autoplay,
               "Play every level from the main menu on a fresh store as a player would, one line "
               "per level and a summary; exit 0 when all were completed (a demo in the window)")
      ->excludes(scenario)
      ->excludes(replay)
      ->excludes(record)
      ->excludes(frames)
      ->excludes(seconds)
      ->excludes(checkScenes)
      ->excludes(checkUi)
      ->excludes(screenshot);
  std::string adMode;
  auto* adsOption =
      app.add_option("--ads", adMode,
                     "How the simulated ad networks answer: ready, none (default), slow, failing")
          ->check(CLI::Validator(
              [](std::string& text) {
                // Only tests the word; the mode itself is stored after the parse.
                return ads::ParseAdMode(text) ? std::string()
                                              : "unknown ad mode \"" + text +
                                                    "\" (expected ready, none, slow or failing)";
              },
              "MODE"));

  CommandLine result;
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // The library also reports a request for help as a ParseError, with code 0. Its various error
    // codes are folded into the one code for a bad command line, and the text is collected for the
    // caller to print.
    std::ostringstream out, err;
    const int code = app.exit(e, out, err);
    result.message = out.str() + err.str();
    result.exitCode = code == 0 ? 0 : kBadCommandLine;
    return result;
  }
  // Left unset when the option is absent, so that a default can still be told from a mode asked
  // for.
  if (adsOption->count() > 0) o.adMode = ads::ParseAdMode(adMode);
  // The validator has already accepted this text, so both numbers are read; without the option the
  // defaults in RunOptions stand.
  if (!size.empty()) std::sscanf(size.c_str(), "%dx%d", &o.windowWidth, &o.windowHeight);
  o.windowSizeChosen = !size.empty();
  if (!screenshotAt.empty()) {
    const std::string& text = screenshotAt[0];
    // Text that is no number becomes -1 and so meets the same refusal as a negative time.
    const double at = ParseNumber(text).value_or(-1.0);
    if (at < 0.0) {
      result.message = "--screenshot-at: expected a number of seconds from 0, found \"" + text +
                       "\"\nRun with --help for more information.\n";
      result.exitCode = kBadCommandLine;
      return result;
    }
    o.screenshotAt = RunOptions::ScreenshotAt{at, screenshotAt[1]};
  }
  // Runs last because it compares several finished values, which no check on a single option can
  // see.
  if (std::string refused = CheckTogether(o); !refused.empty()) {
    result.message = refused + "Run with --help for more information.\n";
    result.exitCode = kBadCommandLine;
    return result;
  }
  // The only place that sets `options`; the returns above leave it empty, which tells the caller
  // to print the message and stop.
  result.options = std::move(o);
  return result;
}

// Goes up two levels: /opt/game/bin/fieldtrip leads to /opt/game/scenes. The error_code form of
// is_directory returns false on a failure instead of throwing, so the source tree's folder is used
// then.
std::filesystem::path DefaultScenesDir(const std::filesystem::path& executable) {
  std::error_code error;
  const std::filesystem::path installed = executable.parent_path().parent_path() / "scenes";
  if (!executable.empty() && std::filesystem::is_directory(installed, error)) return installed;
  return FIELDTRIP_SOURCE_DIR "/scenes";
}

std::int64_t FramesFor(double seconds, float frameSeconds) {
  // A frame time held as a float is a little off: without the tolerance 10 s at 0.02 s would
  // become 501 frames.
  const double frames = seconds / double(frameSeconds);
  // The tolerance grows with the count because the float's error is relative. 10 s at 0.02 s
  // divides to about 500.00001; less 0.0005 it rounds up to 500. A real part of a frame survives:
  // 10.01 s gives 500.5 and so 501. Zero seconds give 0 frames.
  return static_cast<std::int64_t>(std::ceil(frames - 1e-6 * std::max(1.0, frames)));
}

}  // namespace ft::runner
