#include "platform/ui/GrownUpQuestion.hpp"

namespace ft {

namespace {
constexpr int kSmallest = 6;
constexpr int kSpan = 4;  // 6 to 9
}  // namespace

std::uint32_t GrownUpQuestion::Draw(std::uint32_t below) {
  // A small linear congruential step: questions vary, tests can repeat them.
  state_ = state_ * 1664525u + 1013904223u;
  return (state_ >> 16) % below;
}

void GrownUpQuestion::Next() {
  const int a = kSmallest + int(Draw(kSpan)), b = kSmallest + int(Draw(kSpan));
  const int product = a * b;
  text_ = "What is " + std::to_string(a) + " x " + std::to_string(b) + "?";
  right_ = int(Draw(3));
  // The wrong answers are the neighbouring products, so none stands out.
  const int wrong[] = {product - a, product + b};
  for (int i = 0, w = 0; i < 3; ++i) choices_[std::size_t(i)] = i == right_ ? product : wrong[w++];
}

}  // namespace ft
