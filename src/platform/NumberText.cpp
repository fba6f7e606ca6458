/*
 * Converts numbers to and from text through the C library, with one strict strtod wrapper behind
 * both parsers.
 */
#include "platform/NumberText.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ft {

namespace {

// strtod over the whole text: no leading space, no 0x of its own, nothing left over, finite.
std::optional<double> Whole(std::string_view text, bool hex) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
  if (text.find_first_of("xX") != std::string_view::npos) return std::nullopt;
  std::string copy(text);
  // The prefix goes after any sign: "-1p-6" becomes "-0x1p-6".
  if (hex) copy.insert(copy.front() == '-' || copy.front() == '+' ? 1 : 0, "0x");
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // Overflow comes back as infinity and is refused here, as is text with an embedded null, where
  // strtod stops early.
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
  return Whole(text, false);
}

std::string HexText(float value) {
  char text[40];
  // Every finite float is exact as a double, so %a loses no bits.
  std::snprintf(text, sizeof text, "%a", double(value));
  std::string hex(text);
  hex.erase(hex.find("0x"), 2);
  return hex;
}

std::optional<float> ParseHexFloat(std::string_view text) {
  const std::optional<double> value = Whole(text, true);
  if (!value) return std::nullopt;
  return float(*value);
}

}  // namespace ft
