// Every copy of the real scenes with one reference set to null is either refused by the scene
// check, naming the file and the field, or plays without a crash: a scene the check accepts
// never crashes the game.
#include <sched.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempDir.hpp"
#include "platform/Engine.hpp"
#include "platform/LogCapture.hpp"
#include "platform/SceneBuild.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/TypeRegistry.hpp"
#include "runner/SceneCheck.hpp"

namespace {

constexpr int kMostCopiesAtOnce = 4;

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kScenes = FIELDTRIP_SOURCE_DIR "/scenes";
constexpr int kFramesPerSecond = 60;
constexpr int kSecondsPlayed = 3;
constexpr int kLevels = 10;

// One copy: the file and the place in it set to null.
struct Nulling {
  std::string file;  // relative to the scenes folder
  json::json_pointer place;
  std::string field;
};

// The places of a record's or component's fields that name objects, by the registered types.
void CollectFields(const ft::TypeInfo& type, const json& value, const json::json_pointer& at,
                   const std::string& file, std::vector<Nulling>& out) {
  for (const ft::FieldInfo& field : type.fields) {
    auto member = value.find(field.name);
    if (member == value.end() || field.shape == ft::FieldShape::Value) continue;
    const json::json_pointer place = at / field.name;
    std::vector<std::pair<const json*, json::json_pointer>> entries;
    if (field.list && member->is_array())
      for (std::size_t i = 0; i < member->size(); ++i)
        entries.emplace_back(&(*member)[i], place / i);
    else if (!field.list)
      entries.emplace_back(&*member, place);
    for (const auto& [entry, entryPlace] : entries) {
      if (field.shape == ft::FieldShape::Reference && !entry->is_null())
        out.push_back({file, entryPlace, field.name});
      if (field.shape == ft::FieldShape::Record && entry->is_object())
        CollectFields(*field.record, *entry, entryPlace, file, out);
    }
  }
}

void CollectObjects(const json& list, const json::json_pointer& at, const std::string& file,
                    std::vector<Nulling>& out) {
  if (!list.is_array()) return;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& object = list[i];
    if (auto components = object.find("components"); components != object.end())
      for (std::size_t c = 0; c < components->size(); ++c) {
        const json& component = (*components)[c];
        if (const ft::TypeInfo* type =
                ft::TypeRegistry::Instance().Find(component.value("type", std::string())))
          CollectFields(*type, component, at / i / "components" / c, file, out);
      }
    if (auto children = object.find("children"); children != object.end())
      CollectObjects(*children, at / i / "children", file, out);
  }
}

std::map<std::string, json> ReadSceneFiles() {
  std::map<std::string, json> files;
  for (const auto& entry : fs::recursive_directory_iterator(kScenes))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files[fs::relative(entry.path(), kScenes).generic_string()] =
          json::parse(std::ifstream(entry.path()));
  return files;
}

// The files each scene is built from: its own and every include below it.
std::set<std::string> FilesOf(const std::map<std::string, json>& files, const std::string& file) {
  std::set<std::string> out{file};
  if (auto include = files.at(file).find("include"); include != files.at(file).end())
    for (const json& name : *include) out.merge(FilesOf(files, name.get<std::string>()));
  return out;
}

// A scenes folder of links to the real files, with one file replaced by the given text.
void MakeCopy(const fs::path& dir, const std::map<std::string, json>& files,
              const std::string& replaced, const std::string& text) {
  for (const auto& [name, doc] : files) {
    const fs::path target = dir / name;
    fs::create_directories(target.parent_path());
    if (name == replaced)
      std::ofstream(target) << text;
    else
      fs::create_symlink(kScenes / name, target);
  }
}

enum Outcome : int { kRanClean = 0, kRefused = 10, kRefusedElsewhere = 11, kNotLoaded = 12 };

// In a child process: checks each scene built from the copied file; when all are accepted,
// plays each of them for a few seconds (the gameplay scene at every level).
[[noreturn]] void TryCopy(const fs::path& dir, const Nulling& n,
                          const std::vector<std::string>& scenes) {
  ft::LogCapture quiet;
  ft::SceneParseMemory memory;
  for (const std::string& scene : scenes) {
    ft::Engine engine(ft::EngineConfig{dir, nullptr});
    ft::SceneBuild build(engine.GetWorld(), memory, dir, scene);
    build.Finish();
    if (!build.Failed()) continue;
    const std::string& error = build.Error();
    const bool named = error.find(dir.filename().string() + "/" + n.file) != std::string::npos &&
                       error.find(n.field) != std::string::npos;
    if (!named) std::cerr << "refused without naming the place: " << error << '\n';
    _exit(named ? kRefused : kRefusedElsewhere);
  }
  for (const std::string& scene : scenes)
    for (int level = 0; level < (scene == "MainScene" ? kLevels : 1); ++level) {
      ft::Engine engine(ft::EngineConfig{dir, nullptr});
      engine.Store().SetInt(ft::store_key::kLevel, level);
      if (!engine.LoadSceneNow(scene)) _exit(kNotLoaded);
      for (int frame = 0; frame < kSecondsPlayed * kFramesPerSecond; ++frame)
        engine.Frame(1.0f / kFramesPerSecond);
    }
  _exit(kRanClean);
}

struct Verdict {
  const Nulling* nulling;
  int status;
};

TEST(NullReferenceSweep, EveryCopyTheCheckAcceptsPlaysWithoutCrashing) {
  const std::map<std::string, json> files = ReadSceneFiles();
  std::vector<Nulling> nullings;
  for (const auto& [name, doc] : files)
    for (const char* list : {"objects", "templates"})
      if (auto it = doc.find(list); it != doc.end())
        CollectObjects(*it, json::json_pointer("/" + std::string(list)), name, nullings);
  std::map<std::string, std::vector<std::string>> scenesOf;
  for (const std::string& scene : ft::runner::SceneCheck::SceneNames(kScenes))
    for (const std::string& file : FilesOf(files, scene + ".json")) scenesOf[file].push_back(scene);
  ASSERT_GT(nullings.size(), 100u) << "the walk found too few references";

  TempDir temp;
  // Each copy plays a whole MainScene (a few hundred MB): a few at once, and no more than the
  // cores this process may use, so a suite run in parallel never runs the machine out of memory
  // (a copy killed for memory would read as a crash).
  cpu_set_t usable;
  const int cores = sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : 1;
  const std::size_t slots = std::size_t(std::clamp(cores, 1, kMostCopiesAtOnce));
  std::map<pid_t, std::size_t> running;
  std::vector<Verdict> verdicts;
  auto collect = [&] {
    int status = 0;
    const pid_t done = waitpid(-1, &status, 0);
    ASSERT_GT(done, 0);
    verdicts.push_back({&nullings[running.at(done)], status});
    running.erase(done);
  };
  for (std::size_t i = 0; i < nullings.size(); ++i) {
    const Nulling& n = nullings[i];
    json copy = files.at(n.file);
    copy[n.place] = nullptr;
    const fs::path dir = temp.Path() / std::to_string(i) / "scenes";
    MakeCopy(dir, files, n.file, copy.dump());
    while (running.size() >= slots) collect();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) TryCopy(dir, n, scenesOf[n.file]);
    running[child] = i;
  }
  while (!running.empty()) collect();

  int refused = 0, ranClean = 0;
  for (const Verdict& v : verdicts) {
    const std::string what = v.nulling->file + " " + v.nulling->place.to_string();
    if (WIFSIGNALED(v.status)) {
      ADD_FAILURE() << what << ": accepted, then crashed (signal " << WTERMSIG(v.status) << ")";
      continue;
    }
    const int code = WEXITSTATUS(v.status);
    refused += code == kRefused;
    ranClean += code == kRanClean;
    EXPECT_TRUE(code == kRefused || code == kRanClean) << what << ": child exit " << code;
  }
  std::cout << nullings.size() << " copies with one reference set to null: " << refused
            << " refused, " << ranClean << " played without a crash\n";
}

}  // namespace
