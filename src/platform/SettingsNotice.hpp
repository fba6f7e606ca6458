#pragma once
#include <string_view>

namespace ft {

// Tells the player's log, once per run and plainly, that progress may not be saved. A store has
// one notice, so the first reason given is the one said.
class SettingsNotice {
 public:
  // why: what is wrong, e.g. "settings.db cannot be written (read-only file system)".
  void ProgressMayNotBeSaved(std::string_view why);

 private:
  bool said_ = false;
};

}  // namespace ft
