#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "runner/Scenario.hpp"

namespace ft::runner {

// Reads scenario files (the format is described in docs/scenarios.md). A bad line is rejected
// with a message "FILE:LINE: what is wrong", and no scenario is returned.
// The longest time a scenario line may name: a day and a half of game time runs for hours, and
// any frame time can count its frames.
inline constexpr double kMaxScenarioSeconds = 100000.0;

class ScenarioParser {
 public:
  struct Result {
    std::optional<Scenario> scenario;
    std::string error;
  };

  // Parses text; file names the scenario in messages and anchors its scenes-dir.
  static Result Parse(std::string_view text, const std::filesystem::path& file);
  // Reads and parses a file.
  static Result Load(const std::filesystem::path& file);
};

}  // namespace ft::runner
