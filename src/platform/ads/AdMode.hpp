#pragma once
#include <optional>
#include <string_view>

namespace ft::ads {

// How a run's simulated ad networks answer: every ad fills after a short latency, none ever
// fills, every ad fills after a long latency, or every load fails.
enum class AdMode { Ready, None, Slow, Failing };

// "ready", "none", "slow" or "failing"; nothing for any other text.
std::optional<AdMode> ParseAdMode(std::string_view text);
std::string_view AdModeName(AdMode mode);

}  // namespace ft::ads
