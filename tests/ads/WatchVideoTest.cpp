/*
 * Checks the coin reward for a watched video: each press adds 200 to the stored total, stops at
 * the largest 32-bit value and updates the coin text if one is linked. The cases build a small
 * scene from text, call the component directly and read back the store and the text. The popup for
 * an unwatched video and the addition itself have their own tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "ads/CoinTotal.hpp"
#include "ads/WatchVideo.hpp"
#include "platform/Engine.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/ui/Text.hpp"

namespace fttest {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct RewardCase {
  const char* name;
  std::optional<std::int32_t> storedTotal;  // none: the key was never written
  int presses;
  bool withText;
  std::int32_t expectedTotal;
};

class Reward : public ::testing::TestWithParam<RewardCase> {};

TEST_P(Reward, AddsTwoHundredAPressAndShowsTheTotal) {
  const RewardCase& c = GetParam();
  ft::Engine engine;
  // Without a stored total the key stays absent, which tests that a missing total counts as zero.
  if (c.storedTotal) engine.Store().SetInt(ft::store_key::kTotalMoney, *c.storedTotal);
  // The CoinsText link is added only for cases with text; otherwise the label must keep "old".
  ASSERT_TRUE(engine.LoadSceneFromText(std::string(R"({"objects":[
    {"name":"Coins","id":"coins","components":[{"type":"Text","text":"old"}]},
    {"name":"Reward","components":[{"type":"WatchVideo")") +
                                       (c.withText ? R"(,"CoinsText":"#coins")" : "") + "}]}]}"));
  WatchVideo& reward = *engine.GetWorld().FindFirst<WatchVideo>();
  for (int i = 0; i < c.presses; ++i) reward.watchvideo();
  // For ThreePresses, 50 and three times 200 give 650.
  EXPECT_EQ(engine.Store().GetInt(ft::store_key::kTotalMoney), c.expectedTotal);
  const std::string& shown = engine.GetWorld().FindPath("Coins")->Get<ft::Text>()->text;
  EXPECT_EQ(shown, c.withText ? std::to_string(c.expectedTotal) : "old");
}

// From kMax - 150 the first press already reaches the limit, and the second must leave it there
// instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(Totals, Reward,
                         ::testing::Values(RewardCase{"EmptyStore", std::nullopt, 1, true, 200},
                                           RewardCase{"ThreePresses", 50, 3, true, 650},
                                           RewardCase{"NoText", 100, 2, false, 500},
                                           RewardCase{"StopsAtTheLargestTotal", kMax - 150, 2, true,
                                                      kMax},
                                           RewardCase{"AtTheLargestTotal", kMax, 1, true, kMax}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Reward, NotWatchedShowsThePopupOnlyWhenThereIsOne) {
  ft::Engine engine;
  ASSERT_TRUE(engine.LoadSceneFromText(R"({"objects":[
    {"name":"Popup","id":"popup","active":false,"components":[{"type":"Image"}]},
    {"name":"With","components":[{"type":"WatchVideo","NotAvailPopup":"#popup"}]},
    {"name":"Without","components":[{"type":"WatchVideo"}]}]})"));
  // The component without a popup goes first, while the popup is still closed; after the other one
  // had opened it, this check could not tell them apart.
  engine.GetWorld().FindPath("Without")->Get<WatchVideo>()->ifvideonotwatched();
  EXPECT_FALSE(engine.GetWorld().FindPath("Popup")->ActiveSelf());
  engine.GetWorld().FindPath("With")->Get<WatchVideo>()->ifvideonotwatched();
  EXPECT_TRUE(engine.GetWorld().FindPath("Popup")->ActiveSelf());
  EXPECT_FALSE(engine.Store().HasKey(ft::store_key::kTotalMoney));
}

TEST(CoinTotal, AddsWithinTheIntegerRange) {
  EXPECT_EQ(AddCoins(0, 200), 200);
  EXPECT_EQ(AddCoins(-300, 200), -100);
  // The first sum lands exactly on the limit; the next would pass it by one and is held at kMax.
  EXPECT_EQ(AddCoins(kMax - 200, 200), kMax);
  EXPECT_EQ(AddCoins(kMax - 199, 200), kMax);
}

}  // namespace
}  // namespace fttest
