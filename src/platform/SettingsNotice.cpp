/*
 * Latches on the first call, so a later reason is dropped without a log line.
 */
#include "platform/SettingsNotice.hpp"

#include <string>

#include "platform/Log.hpp"

namespace ft {

void SettingsNotice::ProgressMayNotBeSaved(std::string_view why) {
  if (said_) return;
  said_ = true;
  LogError("settings store: " + std::string(why) + "; progress may not be saved this run");
}

}  // namespace ft
