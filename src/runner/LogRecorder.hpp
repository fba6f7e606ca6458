#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.hpp"

namespace ft::runner {

// Keeps every log line of a run, passing each on to the sink that was installed before it.
class LogRecorder {
 public:
  LogRecorder();
  ~LogRecorder();
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  LogSink previous_;
};

}  // namespace ft::runner
