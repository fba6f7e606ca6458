#pragma once
#include <memory>
#include <optional>
#include <unordered_set>

#include "platform/Handle.hpp"

#include "platform/EngineSystem.hpp"
#include "platform/navigation/NavMesh.hpp"

namespace ft {

class Engine;
class GameObject;
class PhysicsWorld;
struct BakedNavMesh;

// The navigation mesh of the loaded scene, over the solid colliders that stand still in it as it
// comes to life (but those of walkers), for a walker of the character controller's size. A scene
// with a baked mesh beside it reads that while it was baked from the same colliders; others build
// theirs from those colliders when a walker first asks.
class Navigation : public EngineSystem {
 public:
  explicit Navigation(Engine& engine) : engine_(engine) {}

  // The engine's mesh, or null (nothing walkable, or no navigation built in).
  static const NavMesh* MeshOf(Engine& engine);

  // An object that walks about (moved by its transform): its colliders are no ground or wall.
  // Walkers say so as they wake, before the mesh is built.
  static void Walks(const GameObject& walker);

  void SceneLoaded() override;
  // The mesh, built at the first ask when there was no baked one (scenes where nothing walks
  // never spend the time).
  const NavMesh* Mesh();

  // Builds the loaded scene's mesh into `baked` (for its file); null when nothing is walkable.
  std::unique_ptr<NavMesh> Bake(BakedNavMesh& baked) const;
  // True when `baked` was baked from the loaded scene's colliders and holds a mesh.
  bool BakedIsCurrent(const BakedNavMesh& baked) const;

  // The walker every mesh is built for: the character controller's default capsule.
  static NavAgent Walker();
  // The loaded scene's static solids but the walkers' as triangles: boxes as they are, other
  // shapes as the boxes that bound them.
  NavGeometry Geometry() const;

 private:
  bool IsWalker(const GameObject& object) const;

  Engine& engine_;
  std::unique_ptr<NavMesh> mesh_;
  std::optional<NavGeometry> unbuilt_;  // the colliders as the scene came to life, until built
  std::unordered_set<Handle> walkers_;
};

}  // namespace ft
