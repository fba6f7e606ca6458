/*
 * Stores a baked navigation mesh on disk and computes the fingerprint that tells whether it still
 * fits its scene. The file is eight magic bytes, the fingerprint as it lies in memory, then the
 * mesh bytes up to the end of the file, so Read and Write must keep the same order.
 */
#include "platform/navigation/BakedNavMesh.hpp"

#include <array>
#include <cstring>
#include <fstream>
#include <string>

namespace ft {

namespace {

// Read turns away a file that starts with anything else, so changing this makes files baked before
// unreadable.
constexpr std::array<char, 8> kMagic{'F', 'T', 'N', 'A', 'V', '0', '0', '1'};

// 64-bit FNV-1a: xor a byte in, then multiply. The hash runs on across calls to Add, so their
// order counts.
struct Fnv {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  void Add(const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 0x100000001b3ull;
  }
};

}  // namespace

std::filesystem::path BakedNavMesh::PathFor(const std::filesystem::path& scenesDir,
                                            std::string_view scene) {
  return scenesDir / (std::string(scene) + ".navmesh");
}

std::optional<BakedNavMesh> BakedNavMesh::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::array<char, 8> magic{};
  BakedNavMesh baked;
  in.read(magic.data(), magic.size());
  in.read(reinterpret_cast<char*>(&baked.fingerprint), sizeof baked.fingerprint);
  // One check covers both reads: a file shorter than the header leaves the stream failed.
  if (!in || magic != kMagic) return std::nullopt;
  // The rest in one read: a quarter of a megabyte a byte at a time took a millisecond.
  const std::streampos start = in.tellg();
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg() - start;
  if (!in || size < 0) return std::nullopt;
  // A file that ends after its header gives empty data and is still returned; judging the mesh
  // bytes is left to NavMesh::Load.
  baked.data.resize(static_cast<std::size_t>(size));
  in.seekg(start);
  in.read(reinterpret_cast<char*>(baked.data.data()), size);
  if (!in) return std::nullopt;
  return baked;
}

bool BakedNavMesh::Write(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(kMagic.data(), kMagic.size());
  out.write(reinterpret_cast<const char*>(&fingerprint), sizeof fingerprint);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(out);
}

// Hashes raw bytes, so the same colliders listed in another order give another fingerprint.
std::uint64_t Fingerprint(const NavGeometry& geometry, const NavAgent& agent) {
  Fnv fnv;
  fnv.Add(geometry.vertices.data(), geometry.vertices.size() * sizeof(Vec3));
  fnv.Add(geometry.triangles.data(), geometry.triangles.size() * sizeof(std::int32_t));
  const float walker[] = {agent.radius, agent.height, agent.climb, agent.maxSlopeDegrees};
  fnv.Add(walker, sizeof walker);
  return fnv.hash;
}

}  // namespace ft
