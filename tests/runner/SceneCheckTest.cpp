/*
 * Writes small scene folders to disk, runs SceneCheck over them and judges it by its result and by
 * the text left in two string streams. The first three tests fill a TempDir of their own through
 * Write; the last runs on fixture scenes in the source tree. A folder without faults gives 0 and
 * an untouched error stream, one with a fault gives 1 and names the file there.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "TempDir.hpp"
#include "runner/SceneCheck.hpp"

namespace ft::runner {
namespace {

void Write(const std::filesystem::path& file, const char* text) {
  // An ofstream does not make folders: without this, a file in a subfolder would silently not be
  // written.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(SceneCheck, ChecksScenesAndTheFragmentsTheyInclude) {
  TempDir dir;
  Write(dir.Path() / "Menu.json",
        R"({"objects":[{"name":"Canvas"}],"include":["Menu.Panel.json"]})");
  // A fragment names a parent from the scene that includes it: alone it would not build.
  Write(dir.Path() / "Menu.Panel.json", R"({"objects":[{"name":"Panel","parent":"Canvas"}]})");
  Write(dir.Path() / "Level.json", R"({"include":["parts/ground.json"]})");
  Write(dir.Path() / "parts" / "ground.json", R"({"objects":[{"name":"Ground"}]})");
  Write(dir.Path() / "notes.txt", "not a scene");

  // Four JSON files give two names: neither fragment counts as a scene, be it beside the scenes or
  // in a subfolder. The comparison is ordered, so Level comes first though Menu was written first.
  EXPECT_EQ(SceneCheck::SceneNames(dir.Path()), (std::vector<std::string>{"Level", "Menu"}));
  std::ostringstream out, err;
  EXPECT_EQ(SceneCheck::Run(dir.Path(), out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_NE(out.str().find("checked 2 scenes"), std::string::npos) << out.str();
}

TEST(SceneCheck, ReportsEveryBrokenSceneByFile) {
  TempDir dir;
  Write(dir.Path() / "Good.json", R"({"objects":[{"name":"A"}]})");
  Write(dir.Path() / "Broken.json",
        R"({"objects":[{"name":"A","components":[{"type":"NoSuchThing"}]}]})");
  // Ends inside the array, so the parse itself fails; Broken.json parses and fails on its
  // component.
  Write(dir.Path() / "Truncated.json", R"({"objects":[)");
  Write(dir.Path() / "Dangling.json", R"({"include":["gone.json"]})");

  std::ostringstream out, err;
  // Three scenes are broken, yet the result is 1: it is a status, not a count.
  EXPECT_EQ(SceneCheck::Run(dir.Path(), out, err), 1);
  const std::string errors = err.str();
  for (const char* says : {"Broken.json", "unknown component \"NoSuchThing\"", "Truncated.json",
                           "not valid JSON", "gone.json", "no such scene file"})
    EXPECT_NE(errors.find(says), std::string::npos) << says << "\n" << errors;
  EXPECT_EQ(errors.find("Good.json"), std::string::npos) << errors;
  EXPECT_NE(out.str().find("3 with errors"), std::string::npos) << out.str();
}

TEST(SceneCheck, APrefabLeavesToItsPlacementsWhatOnlyTheSceneHas) {
  TempDir dir;
  // The coin counter needs the scene's label, which only a placement can name; a prefab
  // nobody places is still built on its own, so its faults show.
  Write(dir.Path() / "prefabs" / "Marker.json",
        R"({"name":"Marker","components":[{"type":"CoinTotalText"}]})");
  Write(dir.Path() / "prefabs" / "Unplaced.json",
        R"({"name":"Unplaced","components":[{"type":"NoSuchThing"}]})");
  Write(dir.Path() / "Level.json", R"({"objects":[
      {"name":"Label","id":"label","components":[{"type":"Text"}]},
      {"name":"Ring","prefab":"prefabs/Marker.json",
       "overrides":{"CoinTotalText.label":"#label"}}]})");

  std::ostringstream out, err;
  // Unplaced.json alone causes the 1.
  EXPECT_EQ(SceneCheck::Run(dir.Path(), out, err), 1);
  EXPECT_NE(err.str().find("prefabs/Unplaced.json"), std::string::npos) << err.str();
  EXPECT_EQ(err.str().find("Marker"), std::string::npos) << err.str();
  EXPECT_NE(out.str().find("ok Level"), std::string::npos) << out.str();
}

TEST(SceneCheck, TheRunnersFixtureScenesBuild) {
  std::ostringstream out, err;
  EXPECT_EQ(SceneCheck::Run(FIELDTRIP_SOURCE_DIR "/tests/fixtures/scenes/runner", out, err), 0)
      << err.str();
  EXPECT_NE(out.str().find("ok RunnerMenu"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace ft::runner
