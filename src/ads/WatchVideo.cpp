/*
 * Adds a fixed reward to the stored coin total and refreshes its label, with a separate operation
 * that opens a popup.
 */
#include "ads/WatchVideo.hpp"

#include <string>

#include "ads/CoinTotal.hpp"
#include "platform/Engine.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"

namespace {
constexpr std::int32_t kRewardCoins = 200;
}  // namespace

void WatchVideo::watchvideo() {
  ifvideowatched();
}

void WatchVideo::ifvideowatched() {
  ft::SettingsStore& store = GetEngine().Store();
  // A stored 1000 becomes 1200, while a total near the 32-bit limit stops at that limit.
  const std::int32_t sum = AddCoins(store.GetInt(ft::store_key::kTotalMoney), kRewardCoins);
  store.SetInt(ft::store_key::kTotalMoney, sum);
  // The store is already written, so the award counts even when no label is assigned.
  if (CoinsText) CoinsText->text = std::to_string(sum);
}

void WatchVideo::ifvideonotwatched() {
  if (NotAvailPopup) NotAvailPopup->gameObject().SetActive(true);
}

void WatchVideo::Bind(ft::Binder<WatchVideo>& b) {
  b.Field("CoinsText", &WatchVideo::CoinsText)
      .Field("NotAvailPopup", &WatchVideo::NotAvailPopup)
      .Operation("watchvideo", &WatchVideo::watchvideo)
      .Operation("ifvideowatched", &WatchVideo::ifvideowatched)
      .Operation("ifvideonotwatched", &WatchVideo::ifvideonotwatched);
}
FT_REGISTER_COMPONENT(WatchVideo);
