#include "frontend/CoinTotalText.hpp"

#include <string>

#include "platform/Engine.hpp"
#include "platform/SettingsStore.hpp"

void CoinTotalText::Update() {
  label->text = std::to_string(ft::Engine::Get().Store().GetInt("TotalMoney"));
}

void CoinTotalText::Bind(ft::Binder<CoinTotalText>& b) {
  b.Field("label", &CoinTotalText::label).Required();
}
FT_REGISTER_COMPONENT(CoinTotalText);
