/*
 * Decides whether a run gets a window from its options and, failing those, from three environment
 * variables.
 */
#include "runner/WindowChoice.hpp"

#include <cstdlib>

namespace ft::runner {

bool DisplayAvailable() {
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

bool WantsWindow(const RunOptions& options) {
  if (options.windowed) return true;
  // Tested after windowed, so a windowed scenario still opens one.
  if (options.headless || options.scenario || options.checkScenes || options.checkUi) return false;
  return DisplayAvailable() || options.screenshot.has_value() || options.screenshotAt.has_value();
}

}  // namespace ft::runner
