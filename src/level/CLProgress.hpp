#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.hpp"

// Records a finished level: the next one to play and, when it is new, the highest unlocked.
class CLProgress : public ft::Component {
 public:
  void UpdateLevel(const std::string& key, std::int32_t currentLevel);

  static void Bind(ft::Binder<CLProgress>& b);
};
