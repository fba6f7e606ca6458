#pragma once
#include <filesystem>

#include "runner/CommandLine.hpp"

namespace ft::runner {

// Runs the game with no window at a fixed frame time, as fast as the machine allows: a plain
// run of frames, or a scenario that drives and judges it. Returns the process's exit code:
// 0 done, 1 the first scene cannot be loaded or the scenario failed, 2 bad input.
int RunHeadless(const RunOptions& options, const std::filesystem::path& executable);

// Checks every scene file (--check-scenes; the exit code is 0 when all of them build), or bakes
// a scene's navigation mesh (--bake-navigation).
int RunSceneCheck(const RunOptions& options, const std::filesystem::path& executable);

}  // namespace ft::runner
