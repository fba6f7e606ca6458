/*
 * Installs a recording sink for the object's lifetime; nested captures must be destroyed in
 * reverse order.
 */
#include "platform/LogCapture.hpp"

namespace ft {

LogCapture::LogCapture(bool passOn) {
  previous_ = SetLogSink([this, passOn](std::string_view line) {
    lines.emplace_back(line);
    if (passOn && previous_) previous_(line);
  });
}

LogCapture::~LogCapture() {
  SetLogSink(std::move(previous_));
}

}  // namespace ft
