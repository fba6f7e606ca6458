#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/navigation/NavMesh.hpp"

namespace ft {

// A mesh baked beside its scene file (NAME.navmesh) for a scene too big to build one as it
// loads, with the fingerprint of the colliders and walker it was built from.
struct BakedNavMesh {
  std::uint64_t fingerprint = 0;
  std::vector<unsigned char> data;  // NavMesh::Data of the baked mesh

  static std::filesystem::path PathFor(const std::filesystem::path& scenesDir,
                                       std::string_view scene);
  // The baked mesh in a file; nothing when there is no file or it is not a baked mesh.
  static std::optional<BakedNavMesh> Read(const std::filesystem::path& file);
  bool Write(const std::filesystem::path& file) const;
};

// Changes with any vertex, triangle or walker size the mesh would be built from.
std::uint64_t Fingerprint(const NavGeometry& geometry, const NavAgent& agent);

}  // namespace ft
