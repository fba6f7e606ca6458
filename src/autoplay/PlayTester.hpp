#pragma once
#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>

#include "autoplay/Eyes.hpp"
#include "autoplay/Frames.hpp"
#include "autoplay/Hands.hpp"
#include "autoplay/LevelReport.hpp"
#include "autoplay/Strategy.hpp"
#include "platform/Handle.hpp"

namespace ft {
class Engine;
}

namespace ft::autoplay {

// Plays the game from the main menu through every level as a player would: it looks at the
// screen (Eyes), decides what a child who follows the step line and the goal arrow would do
// (Strategy), and does it with the same input a player has (Hands), one frame at a time.
class PlayTester {
 public:
  static constexpr int kLevels = 10;
  // A level not finished in this much game time is reported stuck.
  static constexpr double kLevelSeconds = 600.0;

  // readingSeconds: how long a dialog stays up before the tester presses on (a watching parent
  // needs longer than a test).
  PlayTester(Engine& engine, Frames& frames, double readingSeconds)
      : engine_(engine), frames_(frames), hands_(engine, frames), readingSeconds_(readingSeconds) {}

  // Plays every level, reporting each; true when all were completed.
  bool Run(std::ostream& out);

 private:
  // From the menus to the level's scene; empty when there, else why not.
  std::optional<std::string> OpenLevel(int level);
  LevelResult PlayLevel(int level);
  // Runs one frame with the hands as they are now; false once the game is over.
  bool Step();
  // Does what the strategy decided for this frame.
  void Make(const Strategy::Move& move);
  // Presses a button once it has been on screen for `seconds`; true when it was pressed.
  bool PressAfter(const ShownButton* button, double seconds);
  double WallSince(std::chrono::steady_clock::time_point start) const;

  Engine& engine_;
  Frames& frames_;
  Hands hands_;
  Eyes eyes_;
  std::optional<Strategy> strategy_;
  double readingSeconds_ = 0.5;
  double seconds_ = 0.0;  // the tester's own time: frames run, paused or not
  Handle seen_;           // the button waited on
  double seenSince_ = 0.0;
};

}  // namespace ft::autoplay
