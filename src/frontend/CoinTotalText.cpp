/*
 * Reads the stored total afresh in each Update instead of waiting for a change, so code that
 * alters the store needn't notify this text.
 */
#include "frontend/CoinTotalText.hpp"

#include <string>

#include "platform/Engine.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"

void CoinTotalText::Update() {
  label->text = std::to_string(GetEngine().Store().GetInt(ft::store_key::kTotalMoney));
}

void CoinTotalText::Bind(ft::Binder<CoinTotalText>& b) {
  b.Field("label", &CoinTotalText::label).Required();
}
FT_REGISTER_COMPONENT(CoinTotalText);
