#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace ft::runner {

// Builds every scene and every prefab of a scenes folder into a throwaway engine, as a load
// would.
class SceneCheck {
 public:
  // The scenes of a folder: its top-level NAME.json files that no other file includes
  // (fragments are checked as part of the scenes that include them). Sorted by name.
  static std::vector<std::string> SceneNames(const std::filesystem::path& scenesDir);
  // The prefab files under prefabs/, relative to the folder ("prefabs/House.json"). Sorted.
  static std::vector<std::string> PrefabNames(const std::filesystem::path& scenesDir);
  // Builds each scene, printing one line per scene to out and each error to err. Returns the
  // exit code: 0 when every scene builds, 1 otherwise.
  // A scene with a baked navigation mesh beside it must have been baked from its colliders.
  static int Run(const std::filesystem::path& scenesDir, std::ostream& out, std::ostream& err);
  // Bakes a scene's navigation mesh beside it (--bake-navigation). Returns the exit code.
  static int Bake(const std::filesystem::path& scenesDir, const std::string& name,
                  std::ostream& out, std::ostream& err);
};

}  // namespace ft::runner
