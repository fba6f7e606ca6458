/*
 * Maps a level identifier to a fixed name; the views point at string literals, so callers may keep
 * them.
 */
#include "level/SuccessAds.hpp"

#include <array>

std::optional<std::string_view> SuccessAdMoment(std::int32_t id) {
  static constexpr std::array<std::string_view, 12> kMoments = {
      "Combo1", "Combo2", "Combo3", "Combo4", "Combo5", "Combo1",
      "Combo2", "Combo3", "Combo4", "Combo5", "Combo1", "Combo5"};
  // Tested before the cast, which would turn a negative identifier into a huge index.
  if (id < 0 || id >= static_cast<std::int32_t>(kMoments.size())) return std::nullopt;
  return kMoments[static_cast<std::size_t>(id)];
}
