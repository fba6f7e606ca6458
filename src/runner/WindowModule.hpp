#pragma once
#include <filesystem>

#include "runner/CommandLine.hpp"

namespace ft::runner {

// The window with its GL drawing, sound and speech, and the runs that need them, are a module
// of their own beside the executable, loaded only when a run opens a window or judges the
// screens: a headless run starts without the dynamic loader pulling in SDL, GL and audio.
enum class WindowRun { Windowed, UiCheck };

// Loads the module and hands the run to it. Returns the run's exit code, or 1 with the
// loader's message when the module cannot be loaded.
int RunInWindowModule(WindowRun run, const RunOptions& options,
                      const std::filesystem::path& executable);

}  // namespace ft::runner

// The module's entry points, found by name when it is loaded.
extern "C" {
int FieldTripRunWindowed(const ft::runner::RunOptions& options,
                         const std::filesystem::path& executable);
int FieldTripRunUiCheck(const ft::runner::RunOptions& options,
                        const std::filesystem::path& executable);
}
