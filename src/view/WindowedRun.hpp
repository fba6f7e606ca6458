#pragma once
#include <filesystem>

#include "runner/CommandLine.hpp"

namespace ft::view {

// Plays the game in a window (or, for a screenshot with no display, on the offscreen driver):
// the same engine, store and ad networks as a headless run, driven at the measured frame
// time. Returns the process's exit code: 0 done, 1 the first scene or the window failed, 2 bad
// input.
int RunWindowed(const runner::RunOptions& options, const std::filesystem::path& executable);

// True when a run should open the window: not asked to be headless, and a display exists or a
// screenshot is wanted (which the offscreen driver can take without one).
bool WantsWindow(const runner::RunOptions& options);

}  // namespace ft::view
