#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace ft {

// Numbers read from and written to text the same way on every toolchain (the browser build's
// C++ library has no floating-point from_chars/to_chars).

// The whole text as a finite decimal number; none for anything else ("", " 1", "1x", "nan").
std::optional<double> ParseNumber(std::string_view text);
// A float exactly, as hexadecimal floating-point text without its 0x ("1.8p+1", "-1p-6"), and
// back.
std::string HexText(float value);
std::optional<float> ParseHexFloat(std::string_view text);

}  // namespace ft
