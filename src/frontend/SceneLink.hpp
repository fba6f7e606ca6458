#pragma once
#include <string>

#include "platform/Binder.hpp"
#include "platform/Component.hpp"

// A way from a screen to another scene: a button bound to Open, and the Escape key (the
// device back key) when backOnEscape is set, taken when the key is let go.
class SceneLink : public ft::Component {
 public:
  std::string sceneName;
  bool backOnEscape = false;

  void Update() override;
  void Open();
  static void Bind(ft::Binder<SceneLink>& b);
};
