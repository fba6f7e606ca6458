/*
 * Parses the command line, then hands the whole run to a single runner whose result becomes the
 * exit code.
 */
#include <filesystem>
#include <iostream>
#include <system_error>

#include "runner/CommandLine.hpp"
#include "runner/HeadlessRunner.hpp"
#include "runner/WindowChoice.hpp"
#include "runner/WindowModule.hpp"

namespace {
// The running executable, to find the scenes of an installed copy beside it.
std::filesystem::path Executable(const char* argv0) {
  std::error_code error;
  // The link names the real binary even when argv[0] is a bare name found through PATH. Where it
  // can't be read, argv[0] is resolved against the working directory; the error_code overloads
  // report failure without throwing.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(argv0, error);
  return self;
}
}  // namespace

int main(int argc, char** argv) {
  const ft::runner::CommandLine commandLine = ft::runner::ParseCommandLine(argc, argv);
  // No options means the run ends here: the message goes to standard output on exit code 0,
  // otherwise to standard error.
  if (!commandLine.options) {
    (commandLine.exitCode == 0 ? std::cout : std::cerr) << commandLine.message;
    return commandLine.exitCode;
  }
  const ft::runner::RunOptions& options = *commandLine.options;
  const std::filesystem::path executable = Executable(argv[0]);
  // The first match wins, so a scene check asked for together with a UI check runs alone.
  if (options.checkScenes || options.bakeNavigation)
    return ft::runner::RunSceneCheck(options, executable);
  if (options.checkUi)
    return ft::runner::RunInWindowModule(ft::runner::WindowRun::UiCheck, options, executable);
  if (ft::runner::WantsWindow(options))
    return ft::runner::RunInWindowModule(ft::runner::WindowRun::Windowed, options, executable);
  return ft::runner::RunHeadless(options, executable);
}
