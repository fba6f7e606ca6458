/*
 * Sends log lines through one replaceable sink that Log and LogError share and SetLogSink swaps.
 */
#include "platform/Log.hpp"

#include <cstdio>
#include <iostream>

namespace ft {

namespace {
// Built on first use, so logging from another file's static initialiser still finds a sink.
LogSink& Sink() {
  static LogSink sink = [](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  };
  return sink;
}
}  // namespace

void Log(std::string_view line) {
  Sink()(line);
}

void LogError(std::string_view message) {
  std::string line = "error: ";
  line += message;
  Sink()(line);
  std::cerr << line << '\n';
}

LogSink SetLogSink(LogSink sink) {
  LogSink previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}

}  // namespace ft
