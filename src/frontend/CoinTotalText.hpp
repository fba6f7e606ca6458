#pragma once
#include "platform/Binder.hpp"
#include "platform/Component.hpp"
#include "platform/ui/Text.hpp"

// Shows the stored coin total ("TotalMoney") on a text, kept current every frame, so a reward
// or a reset shows at once.
class CoinTotalText : public ft::Component {
 public:
  ft::Ref<ft::Text> label;

  void Update() override;
  static void Bind(ft::Binder<CoinTotalText>& b);
};
