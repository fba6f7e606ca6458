#pragma once
#include <filesystem>

#include "runner/CommandLine.hpp"

namespace ft::runner {

// Plays the game in a window (or, for a screenshot with no display, on the offscreen driver):
// the same engine, store and ad networks as a headless run, driven at the measured frame
// time, plain or by a scenario. Returns the process's exit code: 0 done (also when the window
// was closed or the process asked to end), 1 the first scene, the window or the scenario
// failed, 2 bad input.
int RunWindowed(const RunOptions& options, const std::filesystem::path& executable);

}  // namespace ft::runner
