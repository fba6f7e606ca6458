#pragma once
#include "objectives/ThiefCatch.hpp"

// A second catcher class with the same behaviour, for a level that needs two kinds of catcher.
class ThiefCatch1 : public ThiefCatch {
 public:
  static void Bind(ft::Binder<ThiefCatch1>& b);
};
