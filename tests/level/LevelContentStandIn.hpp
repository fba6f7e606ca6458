#pragma once
// What a fixture's GameManager stand-in (kept from starting) must still name for the scene to
// be accepted: plain objects for each reference the level controller needs, so a fixture gives
// its own objects only for the references its test looks at.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

namespace fttest {

// The GameManager fields naming stand-in objects, for every needed field not in `given`; each
// is followed by a comma.
inline std::string LevelContentFields(std::initializer_list<std::string_view> given) {
  std::string levels, spawns, shots;
  for (int i = 0; i < 10; ++i) {
    const std::string sep = i ? "," : "";
    levels += sep + "\"#standInLevel" + std::to_string(i) + "\"";
    spawns += sep + "\"#standInSpot\"";
    shots +=
        sep +
        R"({"CutSceneCam":"#standInCam","StartPoint":"#standInSpot","TargetPoint":"#standInSpot"})";
  }
  const std::pair<std::string_view, std::string> fields[] = {
      {"Player", "\"#standInSpot\""},
      {"PlayerVehicle", "\"#standInSpot\""},
      {"Joystick", "\"#standInSpot\""},
      {"TrackPad", "\"#standInSpot\""},
      {"CfppButtons", "[\"#standInSpot\"]"},
      {"RainEffect", "\"#standInSpot\""},
      {"MainCamera", "\"#standInCam\""},
      {"CarCamera", "\"#standInSpot\""},
      {"SuccessBox", "\"#standInSpot\""},
      {"FailedBox", "\"#standInSpot\""},
      {"PauseBox", "\"#standInSpot\""},
      {"SkipBox", "\"#standInSpot\""},
      {"RateBox", "\"#standInSpot\""},
      {"InfoBox", "\"#standInSpot\""},
      {"MiniMap", "\"#standInSpot\""},
      {"FadeImage", "\"#standInSpot\""},
      {"VideoNotAvailPopup", "\"#standInSpot\""},
      {"InfoText", "\"#standInText\""},
      {"CarCanvas", "\"#standInCanvas\""},
      {"ButonsCanvas", "\"#standInCanvas\""},
      {"CarIn", "\"#standInButton\""},
      {"CarOut", "\"#standInButton\""},
      {"TutorialCanvas", "\"#standInCanvas\""},
      {"TutorialPanel", "[]"},
      {"CutSceneCam", "\"#standInCam\""},
      {"Levels", "[" + levels + "]"},
      {"PlayerSpawnPosition", "[" + spawns + "]"},
      {"CarStartPosition", R"(["#standInSpot","#standInSpot","#standInSpot"])"},
      {"CutSceneNo", "[" + shots + "]"}};
  std::string out;
  for (const auto& [name, value] : fields)
    if (std::find(given.begin(), given.end(), name) == given.end())
      out += "\"" + std::string(name) + "\":" + value + ",";
  return out;
}

// The stand-in objects, inactive under one root; followed by a comma.
// The QuestGame field of a stand-in controller: an empty enemy record for each level but level 4,
// whose three enemies are stand-in objects. Followed by a comma.
inline std::string QuestRecordsField() {
  std::string records;
  for (int i = 0; i < 10; ++i)
    records += std::string(i ? "," : "") +
               (i == 4 ? R"({"Enemies":["#standInSpot","#standInSpot","#standInSpot"]})"
                       : R"({"Enemies":[]})");
  return "\"QID\":[" + records + "],";
}

inline std::string LevelContentObjects() {
  std::string levels;
  for (int i = 0; i < 10; ++i)
    levels += R"({"name":"Level)" + std::to_string(i) + R"(","id":"standInLevel)" +
              std::to_string(i) + R"("},)";
  return R"({"name":"LevelContent","active":false,"position":[-500,0,0],"children":[)" + levels +
         R"({"name":"Spot","id":"standInSpot"},
    {"name":"Cam","id":"standInCam","components":[{"type":"Camera"}]},
    {"name":"Canvas","id":"standInCanvas","components":[{"type":"Canvas"}]},
    {"name":"Text","id":"standInText","components":[{"type":"Text"}]},
    {"name":"Button","id":"standInButton","components":[{"type":"Button"}]}]},)";
}

}  // namespace fttest
