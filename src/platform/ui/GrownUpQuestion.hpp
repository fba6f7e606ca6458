#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace ft {

// The question of a parental gate: a product of two numbers from 6 to 9 with three answers to
// choose from, the right one in a changing place. A young child cannot work it out and passes
// by chance at most once in three tries, and a wrong answer closes the gate.
class GrownUpQuestion {
 public:
  // A new question; the same sequence of questions from the same seed.
  void Next();
  const std::string& Text() const { return text_; }
  const std::array<int, 3>& Choices() const { return choices_; }
  int RightChoice() const { return right_; }

  explicit GrownUpQuestion(std::uint32_t seed = 1) : state_(seed) { Next(); }

 private:
  std::uint32_t Draw(std::uint32_t below);

  std::uint32_t state_;
  std::string text_;
  std::array<int, 3> choices_{};
  int right_ = 0;
};

}  // namespace ft
