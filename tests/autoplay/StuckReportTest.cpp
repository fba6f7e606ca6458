/*
 * Runs the autoplay over a game that cannot be won and checks what it prints about it. The real
 * scenes are copied into a temporary folder, the cars in the copies lose their engine power, and
 * an engine is pointed at that folder. The run must then give up on the first level, say where it
 * stuck, and return 1.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "TempDir.hpp"
#include "platform/Engine.hpp"
#include "platform/MemorySettingsStore.hpp"
#include "platform/ads/SimulatedAdNetworks.hpp"
#include "runner/FrameLoop.hpp"
#include "runner/ScenarioRun.hpp"

namespace {

using testing::HasSubstr;

// Every car in the scene files given an engine without power.
void StallCars(nlohmann::json& node) {
  if (node.is_object()) {
    // The edit comes before the loop below, so adding a missing "enginePower" key cannot disturb
    // the iteration. Objects without a "type" fall back to the empty string and are just searched
    // further.
    if (node.value("type", "") == "CarController") node["enginePower"] = 0.0;
    for (auto& [key, value] : node.items()) StallCars(value);
  } else if (node.is_array()) {
    for (auto& value : node) StallCars(value);
  }
}

// The real scenes, copied, with the player's car stalled: the first level, a drive, cannot be
// finished.
void CopyScenesWithAStalledCar(const std::filesystem::path& to) {
  std::filesystem::copy(FIELDTRIP_SOURCE_DIR "/scenes", to,
                        std::filesystem::copy_options::recursive);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(to)) {
    if (entry.path().extension() != ".json") continue;
    // The temporary input stream closes at the end of this statement, so the same path can be
    // reopened and truncated for writing below.
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(entry.path()));
    StallCars(scene);
    std::ofstream(entry.path()) << scene.dump(1);
  }
}

TEST(PlayTester, ALevelNotFinishedInTenMinutesOfGameTimeIsReportedWhereItStuck) {
  TempDir dir;
  CopyScenesWithAStalledCar(dir.Path() / "scenes");
  // Declared before the engine, which is given its address, so that it is destroyed after the
  // engine.
  ft::MemorySettingsStore store;
  ft::Engine engine(ft::EngineConfig{dir.Path() / "scenes", &store});
  ft::ads::SimulatedAdNetworks::Install(engine, ft::ads::AdMode::None);
  ASSERT_TRUE(engine.LoadSceneNow("MainMenu"));
  ft::runner::FrameLoop loop(engine, 1.0f / 60.0f);
  std::ostringstream out;
  EXPECT_EQ(ft::runner::PlayAutoplay(engine, loop, 0.5, out), 1);
  const std::string report = out.str();
  EXPECT_THAT(report, HasSubstr("autoplay: level 0: stuck in 600.0 s of game time"));
  // The expected text stops inside the quoted step line, so the rest of the step's wording may
  // change. The next check picks up at the closing quote.
  EXPECT_THAT(report, HasSubstr("not finished within 600 s; step line \"Drive"));
  EXPECT_THAT(report, HasSubstr("\", at ("));
  EXPECT_THAT(report, HasSubstr("autoplay: 0 of 10 levels completed"));
}

}  // namespace
