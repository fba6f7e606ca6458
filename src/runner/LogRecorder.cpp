/*
 * The installed sink captures this object, so the destructor has to put the previous sink back
 * before the lines go.
 */
#include "runner/LogRecorder.hpp"

namespace ft::runner {

LogRecorder::LogRecorder() {
  previous_ = SetLogSink([this](std::string_view line) {
    lines_.emplace_back(line);
    if (previous_) previous_(line);
  });
}

LogRecorder::~LogRecorder() {
  SetLogSink(std::move(previous_));
}

}  // namespace ft::runner
