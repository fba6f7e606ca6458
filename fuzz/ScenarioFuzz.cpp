// Scenario parser: any text is a scenario or a refusal naming the line, and every time it
// accepts counts a whole number of frames at its frame time.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runner/CommandLine.hpp"
#include "runner/ScenarioParser.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using ft::runner::ScenarioParser;
  using ft::runner::ScenarioStep;
  const ScenarioParser::Result parsed =
      ScenarioParser::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                            FIELDTRIP_SOURCE_DIR "/tests/scenarios/fuzz.scenario");
  if (!parsed.scenario) {
    if (parsed.error.empty()) __builtin_trap();
    return 0;
  }
  const float frameSeconds = parsed.scenario->frameSeconds.value_or(1.0f / 60.0f);
  if (!(frameSeconds > 0.0f && frameSeconds <= 1.0f)) __builtin_trap();
  for (const ScenarioStep& step : parsed.scenario->steps) {
    if (step.kind == ScenarioStep::Kind::Frames && step.frames < 0) __builtin_trap();
    if (step.kind != ScenarioStep::Kind::Wait && step.kind != ScenarioStep::Kind::Until) continue;
    if (!std::isfinite(step.seconds) || step.seconds < 0.0 ||
        step.seconds > ft::runner::kMaxScenarioSeconds)
      __builtin_trap();
    if (ft::runner::FramesFor(step.seconds, frameSeconds) < 0) __builtin_trap();
  }
  return 0;
}
