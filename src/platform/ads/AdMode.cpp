/*
 * Converts between an ad mode and its text name by scanning one shared table, so a name that
 * parses also prints back unchanged.
 */
#include "platform/ads/AdMode.hpp"

#include <array>
#include <utility>

namespace ft::ads {

namespace {
constexpr std::array<std::pair<std::string_view, AdMode>, 4> kModes{{
    {"ready", AdMode::Ready},
    {"none", AdMode::None},
    {"slow", AdMode::Slow},
    {"failing", AdMode::Failing},
}};
}  // namespace

std::optional<AdMode> ParseAdMode(std::string_view text) {
  for (const auto& [name, mode] : kModes)
    if (name == text) return mode;
  return std::nullopt;
}

std::string_view AdModeName(AdMode mode) {
  for (const auto& [name, m] : kModes)
    if (m == mode) return name;
  // Reached only for a value outside the four enumerators.
  return "ready";
}

}  // namespace ft::ads
