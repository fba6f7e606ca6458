#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ft {

class World;
class GameObject;

// Memory for parsing scene files that one build hands on to the next: for a large scene the
// parser's indexes, the parsed documents and the file's text run to tens of megabytes, which a
// fresh allocation maps again for every load, and the first write to each of those pages costs
// more than the parse. Whoever loads scenes one after another keeps one (the engine does) and
// gives it to each build, which must not outlive it. A build that finds it taken by another
// build still running parses into memory of its own.
class SceneParseMemory {
 public:
  SceneParseMemory();
  ~SceneParseMemory();
  SceneParseMemory(const SceneParseMemory&) = delete;
  SceneParseMemory& operator=(const SceneParseMemory&) = delete;

  struct Parts;  // defined where the parser is
  // The parts, fresh ones while a build holds them; a build gives them back as it ends.
  std::unique_ptr<Parts> Take();
  void Give(std::unique_ptr<Parts> parts);

 private:
  std::unique_ptr<Parts> spare_;
};

// Builds a scene from its file into staged objects, at once or a few objects per frame. A file
// that is not a valid scene is rejected with one message naming the file, the place in it and
// what is wrong, and nothing of it stays in the world.
class SceneBuild {
 public:
  // Builds scenes/NAME.json (and the fragments it includes) from the scenes directory.
  SceneBuild(World& world, SceneParseMemory& memory, std::filesystem::path scenesDir,
             std::string sceneName);
  // Builds from JSON text (tests); includes are read from the scenes directory.
  SceneBuild(World& world, SceneParseMemory& memory, std::filesystem::path scenesDir,
             std::string sceneName, std::string text);
  ~SceneBuild();
  SceneBuild(const SceneBuild&) = delete;
  SceneBuild& operator=(const SceneBuild&) = delete;

  // Advances by up to objectBudget objects; true once finished or failed.
  bool Step(std::size_t objectBudget);
  // Runs the whole build.
  void Finish() {
    while (!Step(static_cast<std::size_t>(-1))) {
    }
  }
  // 0..1 while building; 0.9 once everything is built and waits to replace the scene.
  float Progress() const;
  bool Done() const;
  bool Failed() const;
  const std::string& Error() const;
  const std::string& SceneName() const;
  // The built scene's root objects (templates excluded); they stay staged until brought to life.
  const std::vector<GameObject*>& Roots() const;
  // The built templates' root objects; the caller marks them once the old scene is cleared
  // (marked earlier, they would be cleared with it).
  const std::vector<GameObject*>& TemplateRoots() const;
  // The prefab files this build placed, by their names inside the scenes directory.
  std::vector<std::string> PrefabsRead() const;
  // Hands the built objects over to the caller: they are no longer discarded with the build.
  void Release();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace ft
