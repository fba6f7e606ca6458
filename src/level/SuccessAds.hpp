#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// The ad-manager operation that follows the success box's next button, by level identifier:
// levels 0 to 9 run through Combo1 to Combo5 twice, 10 takes Combo1 and 11 Combo5; any other
// identifier shows no ad.
std::optional<std::string_view> SuccessAdMoment(std::int32_t id);
