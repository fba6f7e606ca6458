/*
 * Checks how UpdateLevel moves progress on: it stores the given level plus one under the given
 * key, and raises the saved level, with a log line, when the new number is higher. Each table row
 * runs on its own engine with a scene of a single object.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "level/CLProgress.hpp"
#include "platform/Engine.hpp"
#include "platform/LogCapture.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"

namespace {

// One call and its results: levelAfter is currentLevel + 1, and savedAfter is the larger of that
// and savedBefore. With 3 and 2 the saved level rises to 4 and is logged; with 3 and 7 it stays 7
// in silence.
struct UpdateCase {
  std::int32_t currentLevel;
  std::optional<std::int32_t> savedBefore;  // none: never written
  std::int32_t levelAfter;
  std::int32_t savedAfter;
  bool logs;
};

const UpdateCase kCases[] = {
    {3, 2, 4, 4, true},
    // Equal is not higher: the comparison is strict.
    {3, 4, 4, 4, false},
    {3, 7, 4, 7, false},
    // A success restart of level 0 sets it to be played again.
    {-1, 3, 0, 3, false},
    {0, std::nullopt, 1, 1, true},
    {9, 9, 10, 10, true},
};

TEST(UpdateLevel, RecordsTheNextLevelAndRaisesTheUnlockedOne) {
  for (const UpdateCase& c : kCases) {
    // Held in an optional so that the capture can be ended before the checks, once its lines have
    // been copied.
    std::optional<ft::LogCapture> capture(std::in_place);
    ft::Engine engine;
    ASSERT_TRUE(engine.LoadSceneFromText(
        R"({"objects":[{"name":"Controller","components":[{"type":"CLProgress"}]}]})"));
    if (c.savedBefore) engine.Store().SetInt(ft::store_key::kSavedLevel, *c.savedBefore);
    engine.GetWorld()
        .FindPath("Controller")
        ->Get<CLProgress>()
        ->UpdateLevel(std::string(ft::store_key::kLevel), c.currentLevel);
    const std::vector<std::string> log = capture->lines;
    capture.reset();
    EXPECT_EQ(engine.Store().GetInt(ft::store_key::kLevel), c.levelAfter) << c.currentLevel;
    EXPECT_EQ(engine.Store().GetInt(ft::store_key::kSavedLevel), c.savedAfter) << c.currentLevel;
    // The whole log is compared, so an unexpected extra line fails the row too.
    const std::vector<std::string> expected =
        c.logs ? std::vector<std::string>{"Proceed to Level " + std::to_string(c.levelAfter)}
               : std::vector<std::string>{};
    EXPECT_EQ(log, expected) << c.currentLevel;
  }
}

TEST(UpdateLevel, WritesUnderTheKeyItIsGiven) {
  ft::Engine engine;
  ASSERT_TRUE(engine.LoadSceneFromText(
      R"({"objects":[{"name":"Controller","components":[{"type":"CLProgress"}]}]})"));
  engine.GetWorld().FindPath("Controller")->Get<CLProgress>()->UpdateLevel("Other", 4);
  EXPECT_EQ(engine.Store().GetInt("Other"), 5);
  EXPECT_FALSE(engine.Store().HasKey(ft::store_key::kLevel));
  // The saved level keeps its fixed key even when the level itself goes under another one.
  EXPECT_EQ(engine.Store().GetInt(ft::store_key::kSavedLevel), 5);
}

}  // namespace
