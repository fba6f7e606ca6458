#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace ft {

// Writes one of the game's log lines, exactly as given.
void Log(std::string_view line);
// Writes an engine diagnostic (a rejected scene file, a store that cannot be opened): to the
// log with an "error: " prefix, and to standard error.
void LogError(std::string_view message);

// Where log lines go; standard output unless replaced (a file, a test's capture).
using LogSink = std::function<void(std::string_view line)>;
// Replaces the sink and returns the previous one.
LogSink SetLogSink(LogSink sink);

}  // namespace ft
