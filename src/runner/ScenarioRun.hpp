#pragma once
#include <iosfwd>
#include <optional>

#include "runner/CommandLine.hpp"
#include "runner/Scenario.hpp"

namespace ft {
class Engine;
class LogCapture;
}  // namespace ft

namespace ft::runner {

class FrameLoop;
class ReplayRecorder;

// Reads the scenario named on the command line, if any; false (reported) when it is bad.
bool ReadScenario(const RunOptions& options, std::optional<Scenario>& scenario);
// Plays a scenario on a loop, headless or windowed, and reports it; the exit code. The steps
// that act between frames go into a recording when there is one.
int PlayScenario(const Scenario& scenario, Engine& engine, FrameLoop& loop,
                 const LogCapture& recorder, ReplayRecorder* recording = nullptr);
// Plays every level from the main menu as the play-tester and reports each; the exit code, 0
// when all were completed.
int PlayAutoplay(Engine& engine, FrameLoop& loop, double readingSeconds, std::ostream& out);
// Runs the frames the command line asks for (--frames, --seconds, else `defaultSeconds`; a
// negative default runs until the game quits).
void RunFrames(const RunOptions& options, FrameLoop& loop, double defaultSeconds);
// Prints the frame statistics when --stats asks for them.
void ReportStats(const RunOptions& options, const FrameLoop& loop);

}  // namespace ft::runner
