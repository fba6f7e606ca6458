#pragma once
#include <filesystem>
#include <ostream>

namespace ft::runner {

// The --check-ui run: plays every scene of the folder through the states a player reaches (the
// main menu after its boot and each of its dialogs, the selector with open, finished and
// locked levels, every level's info box, controls and dialogs) with every ad filling, and
// judges each screen at 16:9 and 4:3. Prints each finding; the exit code is 0 when none.
class UiCheck {
 public:
  static int Run(const std::filesystem::path& scenesDir, std::ostream& out);
};

}  // namespace ft::runner
