/*
 * Checks that decimal parsing takes a text only when all of it is one finite number, and that hex
 * float text gives back exactly the float it was made from.
 */
#include "platform/NumberText.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace ft {
namespace {

TEST(NumberTextTest, ReadsOnlyWholeFiniteDecimalNumbers) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"3", 3.0},      {"-2.5", -2.5}, {"1e3", 1000.0}, {"0.016666", 0.016666},
      {"", {}},        {" 1", {}},     {"1 ", {}},      {"1x", {}},
      {"nan", {}},     {"inf", {}},    {"1e999", {}},   {"0x10", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberTextTest, HexTextGivesBackTheSameFloat) {
  for (const float value : {0.0f, 1.0f / 60.0f, -3.75f, 1e-30f, std::numeric_limits<float>::max()}) {
    const std::string text = HexText(value);
    EXPECT_EQ(text.find("0x"), std::string::npos) << text;
    EXPECT_EQ(ParseHexFloat(text), value) << text;
  }
  // The digits are hexadecimal: 1.8 is 1 + 8/16 = 1.5, and p+1 doubles it to 3.
  EXPECT_EQ(ParseHexFloat("1.8p+1"), 3.0f);
  EXPECT_FALSE(ParseHexFloat("0x1p0"));
  EXPECT_FALSE(ParseHexFloat("1p0z"));
}

}  // namespace
}  // namespace ft
