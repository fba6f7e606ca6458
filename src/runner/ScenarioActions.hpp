#pragma once
#include <optional>
#include <string>

#include "runner/Scenario.hpp"

namespace ft {
class Engine;
}

namespace ft::runner {

// Carries out a step that acts on the game between frames, call or set (a press is input, which
// reaches the game in a frame). Empty when it did what it says, else why not. Scenarios and
// replays both act through it.
std::optional<std::string> Act(Engine& engine, const ScenarioStep& step);

}  // namespace ft::runner
