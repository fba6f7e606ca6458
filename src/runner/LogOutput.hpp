#pragma once
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/Log.hpp"

namespace ft::runner {

// Sends the log to a file for the lifetime of this object (standard output stays the default).
class LogOutput {
 public:
  // Opens file for writing; check Ok() before relying on it.
  explicit LogOutput(const std::optional<std::filesystem::path>& file);
  ~LogOutput();
  LogOutput(const LogOutput&) = delete;
  LogOutput& operator=(const LogOutput&) = delete;

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

 private:
  std::ofstream out_;
  std::string error_;
  std::optional<LogSink> previous_;
};

}  // namespace ft::runner
