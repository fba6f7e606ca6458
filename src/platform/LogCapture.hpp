#pragma once
#include <string>
#include <vector>

#include "platform/Log.hpp"

namespace ft {

// Keeps every log line written while it lives (tests, a scenario's log expectations), and puts
// the sink it replaced back when it goes.
class LogCapture {
 public:
  // passOn: lines still go to the sink that was installed before, as well.
  explicit LogCapture(bool passOn = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The lines so far, oldest first.
  std::vector<std::string> lines;

 private:
  LogSink previous_;
};

}  // namespace ft
