/*
 * Gives a scene its navigation mesh, from a baked file where that still matches and otherwise from
 * the colliders. SceneLoaded either fills `mesh_` or keeps the geometry in `unbuilt_`, and Mesh
 * turns that geometry into a mesh when first asked. Baking and checking go through the same
 * Geometry, Walker and Fingerprint, which is what makes their fingerprints comparable.
 */
#include "platform/navigation/Navigation.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/navigation/BakedNavMesh.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace ft {

const NavMesh* Navigation::MeshOf(Engine& engine) {
  Navigation* navigation = engine.FindSystem<Navigation>();
  return navigation ? navigation->Mesh() : nullptr;
}

// The geometry is dropped even when Build returns null, so a scene with nothing walkable is not
// built again at each ask.
const NavMesh* Navigation::Mesh() {
  if (unbuilt_) {
    mesh_ = NavMesh::Build(*unbuilt_, Walker());
    unbuilt_.reset();
  }
  return mesh_.get();
}

// Has to run before SceneLoaded, which takes the geometry: a walker added later does not change
// the triangles already kept.
void Navigation::Walks(const GameObject& walker) {
  if (Navigation* navigation = walker.GetEngine().FindSystem<Navigation>())
    navigation->walkers_.insert(walker.GetHandle());
}

// Looks up through the parents, so a collider on a child of a walker counts as the walker's too.
bool Navigation::IsWalker(const GameObject& object) const {
  for (const GameObject* o = &object; o; o = o->Parent())
    if (walkers_.contains(o->GetHandle())) return true;
  return false;
}

void Navigation::SceneLoaded() {
  mesh_.reset();
  unbuilt_.reset();
  if (!NavMesh::BuiltIn()) return;
  const NavGeometry geometry = Geometry();
  const NavAgent walker = Walker();
  const std::filesystem::path file =
      BakedNavMesh::PathFor(engine_.ScenesDir(), engine_.CurrentScene());
  if (std::optional<BakedNavMesh> baked = BakedNavMesh::Read(file)) {
    if (baked->fingerprint == Fingerprint(geometry, walker))
      mesh_ = NavMesh::Load(std::move(baked->data));
    // Still null when the fingerprint differs or Load refused the data; both fall through to
    // building from the colliders.
    if (mesh_) return;
    LogError(file.string() +
             " was baked from other colliders: building the mesh instead (bake "
             "it again with --bake-navigation " +
             engine_.CurrentScene() + ")");
  }
  unbuilt_ = geometry;
}

std::unique_ptr<NavMesh> Navigation::Bake(BakedNavMesh& baked) const {
  const NavGeometry geometry = Geometry();
  std::unique_ptr<NavMesh> mesh = NavMesh::Build(geometry, Walker());
  if (!mesh) return nullptr;
  baked.fingerprint = Fingerprint(geometry, Walker());
  baked.data = mesh->Data();
  return mesh;
}

bool Navigation::BakedIsCurrent(const BakedNavMesh& baked) const {
  return baked.fingerprint == Fingerprint(Geometry(), Walker()) &&
         NavMesh::Load(baked.data) != nullptr;
}

// Reads a default-constructed controller, so sizes set on a scene's own controllers do not alter
// the mesh.
NavAgent Navigation::Walker() {
  const CharacterController controller;
  return NavAgent{controller.radius, controller.height, controller.stepOffset,
                  controller.slopeLimit};
}

NavGeometry Navigation::Geometry() const {
  NavGeometry geometry;
  PhysicsWorld* physics = engine_.FindSystem<PhysicsWorld>();
  if (!physics) return geometry;
  for (const PhysicsWorld::StaticSolid& solid : physics->StaticSolids()) {
    if (IsWalker(solid.collider->gameObject())) continue;
    Mat4 placement;
    // Bullet writes sixteen floats column by column, the layout glm uses.
    solid.placement.getOpenGLMatrix(&placement[0][0]);
    if (solid.shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      const auto* box = static_cast<const btBoxShape*>(solid.shape);
      geometry.AddBox(placement, FromBt(box->getHalfExtentsWithMargin()));
      continue;
    }
    btVector3 low;
    btVector3 high;
    // Bounds taken under the identity transform are in the shape's own space, so the box turns
    // with the collider. Corners (0,0,0) and (2,4,2) give the middle (1,2,1) and half extents
    // (1,2,1); the shift to the middle matters for shapes not centred on their origin.
    solid.shape->getAabb(btTransform::getIdentity(), low, high);
    const Vec3 middle = FromBt((low + high) * 0.5f);
    geometry.AddBox(placement * glm::translate(Mat4(1.0f), middle), FromBt((high - low) * 0.5f));
  }
  return geometry;
}

}  // namespace ft
