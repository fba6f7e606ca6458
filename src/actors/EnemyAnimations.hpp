#pragma once
#include <string>

#include "platform/Component.hpp"

// The clip names of an enemy's model; its movers and its strike play them by name.
class EnemyAnimations : public ft::Component {
 public:
  ft::ObjectRef mainModel;
  std::string idle;
  std::string walk;
  std::string run;
  std::string jump;
  std::string die;
  std::string attack;

  static void Bind(ft::Binder<EnemyAnimations>& b);
};
