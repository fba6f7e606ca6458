#include "runner/LogOutput.hpp"

namespace ft::runner {

LogOutput::LogOutput(const std::optional<std::filesystem::path>& file) {
  if (!file) return;
  out_.open(*file, std::ios::out | std::ios::trunc);
  if (!out_) {
    error_ = "cannot write the log file " + file->string();
    return;
  }
  previous_ = SetLogSink([this](std::string_view line) {
    out_ << line << '\n';
    // Flushed per line so the log survives a crash of the game.
    out_.flush();
  });
}

LogOutput::~LogOutput() {
  if (previous_) SetLogSink(std::move(*previous_));
}

}  // namespace ft::runner
