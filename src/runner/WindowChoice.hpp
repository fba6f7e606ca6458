#pragma once
#include "runner/CommandLine.hpp"

namespace ft::runner {

// True where a window can be shown: a display, or a video driver chosen by name.
bool DisplayAvailable();

// True when a run should open the window: a windowed scenario, or a plain run not asked to be
// headless where a display exists or a screenshot is wanted (the offscreen driver takes it).
bool WantsWindow(const RunOptions& options);

}  // namespace ft::runner
