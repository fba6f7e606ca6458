/*
 * Checks a folder of scenes by building them, and bakes navigation meshes for them. Run builds
 * each scene in an engine of its own, compares its baked mesh if there is one, and then builds the
 * prefabs that no scene placed. Results go to out and faults to err, and the return value is 0 or
 * 1 as an exit code. Bake writes the mesh file that BakedMeshIsCurrent later reads, both taking
 * its path from BakedNavMesh::PathFor.
 */
#include "runner/SceneCheck.hpp"

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/SceneBuild.hpp"
#include "platform/navigation/BakedNavMesh.hpp"
#include "platform/navigation/Navigation.hpp"

namespace ft::runner {

namespace {

// Files named in "include" lists anywhere under the folder, relative to it. A file that does
// not parse includes nothing here; building it reports the error.
std::set<std::string> IncludedFiles(const std::filesystem::path& scenesDir) {
  std::set<std::string> included;
  // With an error code, a folder that can't be opened gives an empty loop instead of an exception.
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scenesDir, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // The false argument turns bad JSON into a discarded value, which the object test below skips.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) continue;
    const auto list = doc.find("include");
    if (list == doc.end() || !list->is_array()) continue;
    for (const nlohmann::json& name : *list)
      if (name.is_string())
        included.insert(
            std::filesystem::path(name.get<std::string>()).lexically_normal().generic_string());
  }
  return included;
}

// Loads a scene into a fresh engine as a level start would, its game log kept quiet.
struct LoadedScene {
  // Members are built in the order declared, so the log is silenced before the engine exists and
  // loads. Moving this below engine would let the messages of the load through. The old sink is
  // kept for the destructor.
  LogSink previous = SetLogSink([](std::string_view) {});
  Engine engine;
  bool loaded;
  LoadedScene(const std::filesystem::path& scenesDir, const std::string& name)
      : engine(EngineConfig{scenesDir, nullptr}), loaded(engine.LoadSceneNow(name)) {}
  ~LoadedScene() { SetLogSink(previous); }
  // A copy would put the old sink back a second time, when its own life ends.
  LoadedScene(const LoadedScene&) = delete;
  LoadedScene& operator=(const LoadedScene&) = delete;
};

// A baked mesh beside a scene must be the one its colliders make.
bool BakedMeshIsCurrent(const std::filesystem::path& scenesDir, const std::string& name,
                        std::ostream& out, std::ostream& err) {
  const std::filesystem::path file = BakedNavMesh::PathFor(scenesDir, name);
  // With no built-in navigation or no baked file there is nothing to compare, which counts as
  // current. Baking is optional for a scene.
  if (!NavMesh::BuiltIn() || !std::filesystem::exists(file)) return true;
  const std::optional<BakedNavMesh> baked = BakedNavMesh::Read(file);
  const LoadedScene scene(scenesDir, name);
  // The order matters: the scene must have loaded and the file must have been read before the
  // navigation system is asked about it. A baked file that can't be read is reported like an
  // outdated one.
  if (!scene.loaded || !baked || !scene.engine.FindSystem<Navigation>()->BakedIsCurrent(*baked)) {
    err << file.string() << ": not the navigation mesh of the scene's colliders; bake it again "
        << "with --bake-navigation " << name << '\n';
    return false;
  }
  out << "ok " << name << " navigation mesh\n";
  return true;
}

}  // namespace

// Names keep their folder and extension and use forward slashes, such as prefabs/door.json. Run
// looks them up among the names SceneBuild::PrefabsRead gives, so both have to be spelled alike.
std::vector<std::string> SceneCheck::PrefabNames(const std::filesystem::path& scenesDir) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(scenesDir / "prefabs", error))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      names.push_back(entry.path().lexically_relative(scenesDir).generic_string());
  std::sort(names.begin(), names.end());
  return names;
}

int SceneCheck::Bake(const std::filesystem::path& scenesDir, const std::string& name,
                     std::ostream& out, std::ostream& err) {
  const LoadedScene scene(scenesDir, name);
  BakedNavMesh baked;
  const std::filesystem::path file = BakedNavMesh::PathFor(scenesDir, name);
  // Each part runs only if the one before succeeded, so a failed bake doesn't reach Write and
  // leaves an existing file alone.
  if (!scene.loaded || !scene.engine.FindSystem<Navigation>()->Bake(baked) || !baked.Write(file)) {
    err << "cannot bake a navigation mesh for scene \"" << name << "\" into " << file.string()
        << '\n';
    return 1;
  }
  out << "baked " << file.string() << " (" << baked.data.size() << " bytes)\n";
  return 0;
}

std::vector<std::string> SceneCheck::SceneNames(const std::filesystem::path& scenesDir) {
  const std::set<std::string> included = IncludedFiles(scenesDir);
  std::vector<std::string> names;
  std::error_code error;
  // Looks at the top folder only, unlike IncludedFiles, which searches the folders below as well.
  // A file that another one includes is a part, not a scene, and is left out; door.json becomes
  // the name door.
  for (const auto& entry : std::filesystem::directory_iterator(scenesDir, error)) {
    const std::filesystem::path& p = entry.path();
    if (entry.is_regular_file() && p.extension() == ".json" &&
        !included.contains(p.filename().generic_string()))
      names.push_back(p.stem().string());
  }
  // Directory order is unspecified, so sorting keeps the reports in the same order from run to
  // run.
  std::sort(names.begin(), names.end());
  return names;
}

int SceneCheck::Run(const std::filesystem::path& scenesDir, std::ostream& out, std::ostream& err) {
  const std::vector<std::string> names = SceneNames(scenesDir);
  const std::vector<std::string> prefabs = PrefabNames(scenesDir);
  int failures = 0;
  std::set<std::string> placed;
  SceneParseMemory parseMemory;
  // Builds one scene or prefab in a fresh engine, so nothing carries over in the world from the
  // one before. Without text the scene is built by its name; with text, that text is built
  // instead, which is how a lone prefab gets a small scene around it.
  auto check = [&](const std::string& name, std::optional<std::string> text) {
    Engine engine(EngineConfig{scenesDir, nullptr});
    std::optional<SceneBuild> build;
    if (text)
      build.emplace(engine.GetWorld(), parseMemory, scenesDir, name, std::move(*text));
    else
      build.emplace(engine.GetWorld(), parseMemory, scenesDir, name);
    build->Finish();
    // Done before the failure test, so prefabs read by a failing scene count as placed too and
    // aren't built again alone.
    for (const std::string& prefab : build->PrefabsRead()) placed.insert(prefab);
    if (build->Failed()) {
      err << build->Error() << '\n';
      ++failures;
    } else {
      out << "ok " << name << '\n';
      // Reached only when the build succeeded, so one name adds at most one failure.
      if (!BakedMeshIsCurrent(scenesDir, name, out, err)) ++failures;
    }
  };
  // Scenes go first because placed has to be complete before the loop below decides which prefabs
  // are left.
  for (const std::string& name : names) check(name, std::nullopt);
  // A prefab no scene places is built once on its own, so its faults show before anyone uses
  // it. Placed ones were checked in their placements, which give what a prefab leaves to them
  // (the scene's game controller a checkpoint reports to).
  for (const std::string& name : prefabs)
    if (!placed.contains(name))
      check(name, nlohmann::json{{"objects", {{{"prefab", name}}}}}.dump());
  out << "checked " << names.size() << " scene" << (names.size() == 1 ? "" : "s") << " and "
      << prefabs.size() << " prefab" << (prefabs.size() == 1 ? "" : "s") << " in "
      << scenesDir.string() << ": " << failures << " with errors\n";
  return failures == 0 ? 0 : 1;
}

}  // namespace ft::runner
