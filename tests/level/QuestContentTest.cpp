#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempDir.hpp"
#include "platform/Engine.hpp"
#include "platform/LogCapture.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"

namespace {

// The real gameplay scene with its enemy counter's records changed, in a scenes folder of its
// own beside the real town and levels.
struct ChangedQuest {
  const char* what;
  std::function<void(nlohmann::json& records)> change;
  const char* message;
};

std::ostream& operator<<(std::ostream& os, const ChangedQuest& c) {
  return os << c.what;
}

nlohmann::json& QuestRecords(nlohmann::json& scene) {
  for (nlohmann::json& object : scene["objects"])
    for (nlohmann::json& component : object["components"])
      if (component["type"] == "QuestGame") return component["QID"];
  throw std::runtime_error("MainScene has no QuestGame");
}

class QuestContent : public ::testing::TestWithParam<ChangedQuest> {};

// A scene whose enemy counter misses a level's record, or level 4's late enemy, is rejected when
// it loads with a message naming the list, instead of reading past it when the level starts.
TEST_P(QuestContent, MissingRecordsRejectTheSceneNamingThem) {
  const ChangedQuest& c = GetParam();
  const TempDir folder;
  const std::filesystem::path scenes = FIELDTRIP_SOURCE_DIR "/scenes";
  for (const char* entry : {"town", "levels", "prefabs"})
    std::filesystem::create_symlink(scenes / entry, folder.Path() / entry);
  nlohmann::json scene = nlohmann::json::parse(std::ifstream(scenes / "MainScene.json"));
  c.change(QuestRecords(scene));
  std::ofstream(folder.Path() / "MainScene.json") << scene.dump();

  const ft::LogCapture capture;
  const std::vector<std::string>& log = capture.lines;
  ft::Engine engine(ft::EngineConfig{folder.Path(), nullptr});
  engine.Store().SetInt(ft::store_key::kLevel, 4);
  EXPECT_FALSE(engine.LoadSceneNow("MainScene"));
  const bool named = std::any_of(log.begin(), log.end(), [&](const std::string& line) {
    return line.find("QID") != std::string::npos && line.find(c.message) != std::string::npos;
  });
  EXPECT_TRUE(named) << (log.empty() ? "nothing logged" : log.back());
}

INSTANTIATE_TEST_SUITE_P(
    Records, QuestContent,
    ::testing::Values(ChangedQuest{"four records",
                                   [](nlohmann::json& r) { r.erase(r.begin() + 4, r.end()); },
                                   "an enemy record for each of the 10 levels"},
                      ChangedQuest{"none", [](nlohmann::json& r) { r = nlohmann::json::array(); },
                                   "an enemy record for each of the 10 levels"},
                      ChangedQuest{"level 4 with two enemies",
                                   [](nlohmann::json& r) { r[4]["Enemies"].erase(2); },
                                   "level 4's third enemy"}));

}  // namespace
