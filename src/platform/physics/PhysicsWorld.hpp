#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/EngineSystem.hpp"
#include "platform/Handle.hpp"
#include "platform/Math.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PhysicsVehicle.hpp"

namespace ft {

class CharacterController;
class Engine;
class MoversWorld;
class Collider;
class GameObject;
class Rigidbody;

inline btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline Vec3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline Quat FromBt(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}

// Bullet's view of a collider: its shape, and the static or moved-by-transform body that
// carries it when no rigid body does.
struct ColliderState {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> body;  // in the world while the collider stands alone
  Rigidbody* carrier = nullptr;       // the rigid body whose compound holds the shape
  Vec3 builtScale{0.0f};              // the lossy scale the shape was built for
  Vec3 placedAt{0.0f};
  Quat placedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // The transform's change count and the centre when last placed: while both hold, the
  // collider stands where it was put.
  std::uint64_t placedChanges = 0;
  Vec3 placedCenter{0.0f};
  Transform* transform = nullptr;  // its object's
  bool moving = false;  // carried by a rigid body or a character controller (itself or above)
  GameObject* moverRoot = nullptr;  // the object whose body or controller carries it
  std::size_t standaloneIndex = 0;  // its place among the colliders on bodies of their own
};

// Bullet's view of a rigid body: a compound of the solid colliders on its object.
struct RigidbodyState {
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> children;  // compound child i is children[i]
  Vec3 writtenPosition{0.0f};       // the object's transform as last written by the body
  Quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The Bullet world of the running engine: it registers the colliders, rigid bodies and cars
// of active objects, steps them in the engine's fixed step and reports trigger events.
class PhysicsWorld : public EngineSystem, private Transform::Watcher {
 public:
  static constexpr float kGravity = -9.81f;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The engine's physics world.
  static PhysicsWorld* Of(Engine& engine);

  void FixedStep(float stepSeconds) override;

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void Register(PhysicsVehicle& car);
  void Unregister(PhysicsVehicle& car);
  // A rigid body or controller came or went: which colliders move is decided again.
  void MoversChanged() { moversDirty_ = true; }
  // Rebuilds a collider's shape after its size fields changed (the controller's capsule).
  void Reshape(Collider& collider);

  // Brings Bullet up to date with the objects' transforms: before every step, and once a frame
  // before the first query outside the steps (queries see static colliders where they stood
  // then; controllers' capsules are always where their last move left them).
  void Prepare();

  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
               std::int32_t layerMask);
  // The nearest solid collider between two points whose layer is in layerMask, leaving out
  // one Bullet object (a car's own chassis).
  struct RayResult {
    const btCollisionObject* object = nullptr;
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float fraction = 1.0f;
  };
  // The objects the broadphase holds within a box, gathered once for rays cast together inside it
  // (a car's four wheel rays in a step). Until something is placed again, a ray lying within the
  // box that is cast with the region meets what it would meet cast alone, in the same order:
  // those of them whose broadphase bounds it crosses.
  struct RayRegion {
    btVector3 low{0.0f, 0.0f, 0.0f};
    btVector3 high{0.0f, 0.0f, 0.0f};
    std::vector<btCollisionObject*> objects;
  };
  void Gather(RayRegion& region, const btVector3& low, const btVector3& high);
  RayResult CastRay(Vec3 from, Vec3 to, std::int32_t layerMask,
                    const btCollisionObject* ignore = nullptr, const RayRegion* region = nullptr);

  // The farthest point from `pivot` toward `wanted` where a ball of `radius` stands clear of
  // every fixed solid of the layers in `layerMask` (buildings, trees, hedges; not bodies,
  // walkers or triggers): where a camera may stand to see the pivot without being inside a wall.
  Vec3 ClearSight(Vec3 pivot, Vec3 wanted, float radius, std::int32_t layerMask);

  // What a character controller's queries need of its capsule.
  struct CapsuleQuery {
    const btConvexShape* shape = nullptr;
    btCollisionObject* self = nullptr;
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t layer = 0;
    std::int32_t mask = -1;
    const GameObject* moverRoot = nullptr;  // colliders carried along with it are not in the way
    // What the query may meet within a box, gathered from the broadphase once (see Gather) and
    // kept by the world until the next gathering.
    std::uint64_t gathering = 0;
    btVector3 nearLow{0.0f, 0.0f, 0.0f};
    btVector3 nearHigh{0.0f, 0.0f, 0.0f};
  };
  CapsuleQuery QueryFor(Collider& capsule);
  // Gathers what the capsule may meet within `reach` of its place centred at `at`: a move's
  // sweeps and overlap tests that stay within that look at these alone, not the broadphase.
  void Gather(CapsuleQuery& query, Vec3 at, float reach);
  // The first solid hit of the capsule swept from one centre to another, facing the move.
  struct SweepHit {
    bool hit = false;
    float fraction = 1.0f;
    Vec3 normal{0.0f};
    Vec3 point{0.0f};
  };
  SweepHit Sweep(CapsuleQuery& query, Vec3 from, Vec3 to);
  // How far the capsule centred at `at` must move to leave every solid it overlaps.
  Vec3 Penetration(CapsuleQuery& query, Vec3 at);
  // Places a collider's own body where its object now stands (if it moved, or when forced).
  void Place(Collider& collider, bool force = false);
  // Moves a rigid body to where its object now stands.
  void Teleport(Rigidbody& body);
  // True when a rigid body or a moving collider other than `ignore` has its bounds in the box.
  bool MoverWithin(const btVector3& low, const btVector3& high, const btCollisionObject* ignore);

  // The solid colliders that nothing moves, each shape where it stands (the ground walkers
  // find their way on).
  struct StaticSolid {
    const Collider* collider = nullptr;
    const btCollisionShape* shape = nullptr;
    btTransform placement;
  };
  std::vector<StaticSolid> StaticSolids();

  btDiscreteDynamicsWorld& Dynamics();
  // The collider a Bullet object (and compound child) stands for, or null.
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
  // True when two colliders meet by their layers and masks.
  static bool LayersMeet(std::int32_t layerA, std::int32_t maskA, std::int32_t layerB,
                         std::int32_t maskB);

  static const ColliderState& StateOf(const Collider& collider);
  // The Bullet body of a rigid body in the world, or null.
  btRigidBody* BodyOf(Rigidbody& body) const;
  // Pairs of a trigger and a collider touching after the last step.
  std::size_t InsideCount() const { return inside_.size(); }

 private:
  struct PairKey {
    Handle a;
    Handle b;
    friend bool operator==(const PairKey&, const PairKey&) = default;
    bool operator<(const PairKey& other) const;
  };
  enum class TriggerKind { kEnter, kStay, kExit };
  struct TriggerEvent {
    TriggerKind kind = TriggerKind::kEnter;
    PairKey pair;
  };
  class LayerFilter;
  class TriggerContacts;

  void RefreshMovers();
  // A watched object of fixed colliders moved: they are placed again before the next query.
  void Moved(Transform& transform) override;
  void Rebuild(Rigidbody& body);
  void AddStandalone(Collider& collider);
  void RemoveStandalone(Collider& collider);
  void SyncBodiesFromObjects();
  void WriteBodiesToObjects();
  void PlaceMoving();
  // Places each of these colliders whose transform or centre changed since it was last placed.
  void PlaceChanged(const std::vector<Collider*>& colliders);
  // Places the moving colliders and the fixed ones whose objects moved, in the order of
  // standalone_.
  void PlaceStandalone();
  std::vector<TriggerEvent> FindTriggerEvents();
  void FindContacts(btCollisionObject& trigger, TriggerContacts& contacts);
  void Dispatch(const std::vector<TriggerEvent>& events);
  void DropPairsOf(const Collider& collider);
  bool Registered(const Collider& collider) const;
  // The gathered objects of a query, gathered again unless they cover the box.
  const std::vector<btCollisionObject*>& Near(CapsuleQuery& query, const btVector3& low,
                                              const btVector3& high);

  Engine& engine_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<MoversWorld> dynamics_;

  std::vector<Collider*> colliders_;
  std::vector<Collider*> triggers_;
  // The colliders on bodies of their own (no rigid body carries them), and those of them that
  // move, in the order of colliders_; rebuilt with the movers.
  std::vector<Collider*> standalone_;
  std::vector<Collider*> moving_;
  // The fixed colliders whose objects moved since they were placed (a fixed collider is looked at
  // only then; its centre is read when it is placed), and whether every standalone collider is to
  // be looked at once, after the movers were decided again.
  std::vector<Collider*> movedFixed_;
  bool placeAll_ = true;
  std::vector<Collider*> toPlace_;
  std::vector<Rigidbody*> bodies_;
  std::vector<PhysicsVehicle*> cars_;
  // Pairs touching after the last step, in the order they began.
  std::vector<PairKey> inside_;
  // Sorted lists for one step's lookups and the list of pairs before it, kept from step to step
  // for their room.
  std::vector<PairKey> insideSorted_;
  std::vector<PairKey> touchingSorted_;
  std::vector<PairKey> insideBefore_;
  std::vector<Handle> receivers_;
  bool moversDirty_ = true;
  std::uint64_t preparedFrame_ = 0;
  bool preparedOnce_ = false;  // Prepare ran in preparedFrame_ since the last step
  // The objects the latest capsule query gathered, in the broadphase's order, and how many
  // gatherings there have been (a query whose number is not the latest gathers again).
  std::vector<btCollisionObject*> near_;
  std::uint64_t gatherings_ = 0;
  // The objects a trigger's bounds overlap, in the broadphase's order.
  std::vector<btCollisionObject*> touching_;
};

}  // namespace ft
