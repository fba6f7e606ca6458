#include "platform/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "platform/ComponentCast.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/ShapeDistance.hpp"

namespace ft {

namespace {

// Bullet objects carry what they stand for in their user index and pointer.
enum Owner : int { kNoOwner = -1, kColliderOwner = 1, kBodyOwner = 2 };

constexpr int kAllGroups = -1;

std::uint32_t LayerBit(std::int32_t layer) {
  return (layer >= 0 && layer < 32) ? (1u << layer) : 0u;
}

bool MaskHolds(std::int32_t mask, std::int32_t layer) {
  return (static_cast<std::uint32_t>(mask) & LayerBit(layer)) != 0;
}

// Layer and mask of a Bullet object as a whole, for the broadphase: a rigid body meets as its
// first solid collider does, and one without colliders meets nothing.
struct Membership {
  std::int32_t layer = 0;
  std::int32_t mask = 0;
  bool trigger = false;
};

Membership MembershipOf(const btCollisionObject* object) {
  if (const Collider* c = PhysicsWorld::ColliderOf(object, 0))
    return Membership{c->layer, c->mask, c->isTrigger};
  return Membership{};
}

bool SameMover(const Collider& a, const Collider& b, const GameObject* aRoot,
               const GameObject* bRoot) {
  if (&a.gameObject() == &b.gameObject()) return true;
  return aRoot && aRoot == bRoot;
}

// Collects the Bullet objects whose bounds overlap a box and that `keep` accepts, in the order
// the broadphase visits them (the order Bullet's own queries would test them in).
template <class Keep>
class Gatherer : public btBroadphaseAabbCallback {
 public:
  Gatherer(Keep keep, std::vector<btCollisionObject*>& out) : keep_(keep), out_(out) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (keep_(*object)) out_.push_back(object);
    return true;
  }

 private:
  Keep keep_;
  std::vector<btCollisionObject*>& out_;
};

template <class Keep>
void GatherOverlapping(btBroadphaseInterface& broadphase, const btVector3& low,
                       const btVector3& high, Keep keep, std::vector<btCollisionObject*>& out) {
  out.clear();
  Gatherer<Keep> gatherer(keep, out);
  broadphase.aabbTest(low, high, gatherer);
}

// The collider a handle of a trigger pair names, while it is there.
Collider* ResolveCollider(const World& world, Handle handle) {
  Component* component = world.ResolveComponent(handle);
  return component ? ComponentCast<Collider>(component) : nullptr;
}

bool BoundsOverlap(const btCollisionObject& object, const btVector3& low, const btVector3& high) {
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  return proxy && TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax);
}

}  // namespace

// Contacts and responses are only worked out between a moving body and what it meets by layer;
// triggers never take part (their contacts are tested exactly after each step).
class PhysicsWorld::LayerFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                               btBroadphaseProxy* proxy1) const override {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    const Membership ma = MembershipOf(a);
    const Membership mb = MembershipOf(b);
    if (ma.trigger || mb.trigger) return false;
    return LayersMeet(ma.layer, ma.mask, mb.layer, mb.mask);
  }
};

bool PhysicsWorld::PairKey::operator<(const PairKey& o) const {
  auto whole = [](const Handle& h) { return std::pair(h.Key(), h.world); };
  return std::pair(whole(a), whole(b)) < std::pair(whole(o.a), whole(o.b));
}

namespace {

// Bullet's islands, worked out from the objects that are not fixed alone. Bullet's own walk goes
// over every object twice a step, and what it writes to a fixed collider is the same each time
// (no island, no solver body, a whole step to its first hit), several hundred of them in the
// town. Whenever the world's objects may have changed the step walks them all as Bullet does and
// notes the others, in the order of the world's objects; in between it walks those alone.
class MoversIslands : public btSimulationIslandManager {
 public:
  void LookAtAll() { all_ = true; }

  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
    if (all_) return btSimulationIslandManager::updateActivationState(world, dispatcher);
    int index = 0;
    for (btCollisionObject* object : notFixed_) {
      if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
      object->setCompanionId(-1);
      object->setHitFraction(btScalar(1.0));
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
  }

  void storeIslandActivationState(btCollisionWorld* world) override {
    if (all_) {
      btSimulationIslandManager::storeIslandActivationState(world);
      all_ = false;
      notFixed_.clear();
      const btCollisionObjectArray& objects = world->getCollisionObjectArray();
      for (int i = 0; i < objects.size(); ++i)
        if (!objects[i]->isStaticObject()) notFixed_.push_back(objects[i]);
      return;
    }
    int index = 0;
    for (btCollisionObject* object : notFixed_) {
      if (!object->isStaticOrKinematicObject()) {
        object->setIslandTag(getUnionFind().find(index));
        getUnionFind().getElement(index).m_sz = object->getWorldArrayIndex();
        object->setCompanionId(-1);
        ++index;
      } else {
        object->setIslandTag(-1);
        object->setCompanionId(-2);
      }
    }
  }

 private:
  bool all_ = true;
  std::vector<btCollisionObject*> notFixed_;
};

}  // namespace

// Bullet's world, looking at the bodies that can move where its step looks at every object: fixed
// colliders never wake (the physics world places them itself), so their bounds and their
// kinematic state are never the step's to update, nor their islands.
class MoversWorld : public btDiscreteDynamicsWorld {
 public:
  MoversWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
              btConstraintSolver* solver, btCollisionConfiguration* configuration)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    // The world owns its island manager and lets it go as it made it.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    islands_ = new (btAlignedAlloc(sizeof(MoversIslands), 16)) MoversIslands();
    m_islandManager = islands_;
  }

  // A collider's or body's kind may have changed: the next step looks at every object again.
  void ObjectsChanged() { islands_->LookAtAll(); }
  void addCollisionObject(btCollisionObject* object, int group, int mask) override {
    islands_->LookAtAll();
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  }
  void removeCollisionObject(btCollisionObject* object) override {
    islands_->LookAtAll();
    btDiscreteDynamicsWorld::removeCollisionObject(object);
  }
  void removeRigidBody(btRigidBody* body) override {
    islands_->LookAtAll();
    btDiscreteDynamicsWorld::removeRigidBody(body);
  }

  // The rigid bodies and the moving colliders standing alone, in any order.
  std::vector<btRigidBody*> movers;

  void updateAabbs() override {
    if (m_forceUpdateAllAabbs) return btDiscreteDynamicsWorld::updateAabbs();
    awake_.clear();
    for (btRigidBody* body : movers)
      if (body->isActive()) awake_.push_back(body);
    // In the order of the world's objects, as Bullet's own update goes: the order of the
    // broadphase's updates shapes its trees.
    std::sort(awake_.begin(), awake_.end(), [](const btRigidBody* a, const btRigidBody* b) {
      return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    for (btRigidBody* body : awake_) updateSingleAabb(body);
  }

 protected:
  void saveKinematicState(btScalar timeStep) override {
    for (btRigidBody* body : movers)
      if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
        body->saveKinematicState(timeStep);
  }

 private:
  std::vector<btRigidBody*> awake_;
  MoversIslands* islands_ = nullptr;
};

namespace {
// Bullet keeps pools for contact manifolds and pair algorithms, which only pairs with a moving
// body have: a few dozen in the town, and any beyond the pool come from the heap. Its default
// of 4,096 each is megabytes written at every start.
btDefaultCollisionConstructionInfo CollisionPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>(CollisionPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      filter_(std::make_unique<LayerFilter>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<MoversWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                              configuration_.get())) {
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  dynamics_->setGravity(btVector3(0.0f, kGravity, 0.0f));
  // Bodies that moved update their own bounds; everything else is placed on demand.
  dynamics_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Components outlive the world at shutdown: they are let go of here, untouched afterwards.
  for (PhysicsVehicle* car : cars_) car->DetachVehicle(*this);
  for (PhysicsVehicle* car : cars_) car->world_ = nullptr;
  for (Rigidbody* body : bodies_) {
    if (body->state_->body && body->state_->body->isInWorld())
      dynamics_->removeRigidBody(body->state_->body.get());
    body->world_ = nullptr;
  }
  for (Collider* c : colliders_) {
    RemoveStandalone(*c);
    if (c->transform().Watching() == this) c->transform().Watch(nullptr);
    c->state_->carrier = nullptr;
    c->world_ = nullptr;
  }
}

btDiscreteDynamicsWorld& PhysicsWorld::Dynamics() {
  return *dynamics_;
}

PhysicsWorld* PhysicsWorld::Of(Engine& engine) {
  return engine.FindSystem<PhysicsWorld>();
}

bool PhysicsWorld::LayersMeet(std::int32_t layerA, std::int32_t maskA, std::int32_t layerB,
                              std::int32_t maskB) {
  return MaskHolds(maskA, layerB) && MaskHolds(maskB, layerA);
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
  if (!object) return nullptr;
  if (object->getUserIndex() == kColliderOwner)
    return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() == kBodyOwner) {
    const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
    const std::vector<Collider*>& children = body->state_->children;
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < children.size())
      return children[static_cast<std::size_t>(childIndex)];
    return children.empty() ? nullptr : children.front();
  }
  return nullptr;
}

const ColliderState& PhysicsWorld::StateOf(const Collider& collider) {
  return *collider.state_;
}

bool PhysicsWorld::Registered(const Collider& collider) const {
  return collider.world_ == this;
}

btRigidBody* PhysicsWorld::BodyOf(Rigidbody& body) const {
  return body.world_ == this ? body.state_->body.get() : nullptr;
}

// ---- registration ----

void PhysicsWorld::Register(Collider& c) {
  if (c.world_) return;
  c.world_ = this;
  colliders_.push_back(&c);
  if (c.isTrigger) triggers_.push_back(&c);
  ColliderState& st = *c.state_;
  st.transform = &c.transform();
  const Vec3 scale = c.transform().LossyScale();
  if (!st.shape || scale != st.builtScale) {
    std::unique_ptr<btCollisionShape> shape = c.MakeShape(scale);
    if (st.body) st.body->setCollisionShape(shape.get());
    st.shape = std::move(shape);
    st.builtScale = scale;
  }
  Rigidbody* carrier = c.isTrigger ? nullptr : c.gameObject().Get<Rigidbody>();
  if (carrier && carrier->world_ == this)
    Rebuild(*carrier);
  else
    AddStandalone(c);
  moversDirty_ = true;
}

void PhysicsWorld::Unregister(Collider& c) {
  if (c.world_ != this) return;
  DropPairsOf(c);
  std::erase(colliders_, &c);
  std::erase(triggers_, &c);
  std::erase(movedFixed_, &c);
  // Watched again with the movers if another fixed collider stays on the object.
  if (c.transform().Watching() == this) c.transform().Watch(nullptr);
  c.world_ = nullptr;
  if (Rigidbody* carrier = c.state_->carrier) {
    c.state_->carrier = nullptr;
    Rebuild(*carrier);
  } else {
    RemoveStandalone(c);
  }
  moversDirty_ = true;
}

void PhysicsWorld::Reshape(Collider& c) {
  if (c.world_ != this) return;
  ColliderState& st = *c.state_;
  const Vec3 scale = c.transform().LossyScale();
  std::unique_ptr<btCollisionShape> old = std::move(st.shape);
  st.shape = c.MakeShape(scale);
  st.builtScale = scale;
  if (Rigidbody* carrier = st.carrier) {
    Rebuild(*carrier);
  } else if (st.body) {
    st.body->setCollisionShape(st.shape.get());
    Place(c, true);
  }
}

void PhysicsWorld::AddStandalone(Collider& c) {
  ColliderState& st = *c.state_;
  st.carrier = nullptr;
  if (!st.body) {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, st.shape.get());
    st.body = std::make_unique<btRigidBody>(info);
    st.body->setUserIndex(kColliderOwner);
    st.body->setUserPointer(&c);
  }
  int flags =
      st.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  st.body->setCollisionFlags(flags);
  dynamics_->ObjectsChanged();
  st.body->forceActivationState(st.moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  if (!st.body->isInWorld()) dynamics_->addRigidBody(st.body.get(), kAllGroups, kAllGroups);
  Place(c, true);
}

void PhysicsWorld::RemoveStandalone(Collider& c) {
  btRigidBody* body = c.state_->body.get();
  if (body && body->isInWorld()) dynamics_->removeRigidBody(body);
}

void PhysicsWorld::Register(Rigidbody& rb) {
  if (rb.world_) return;
  rb.world_ = this;
  bodies_.push_back(&rb);
  Rebuild(rb);
  moversDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
  if (rb.world_ != this) return;
  for (PhysicsVehicle* car : cars_)
    if (car->RidesOn(rb)) car->DetachVehicle(*this);
  rb.world_ = nullptr;
  std::erase(bodies_, &rb);
  RigidbodyState& st = *rb.state_;
  if (st.body && st.body->isInWorld()) dynamics_->removeRigidBody(st.body.get());
  std::vector<Collider*> children;
  children.swap(st.children);
  // The body keeps an empty shape until it comes back: its colliders stand alone meanwhile.
  auto empty = std::make_unique<btCompoundShape>(false);
  if (st.body) st.body->setCollisionShape(empty.get());
  st.compound = std::move(empty);
  for (Collider* c : children)
    if (c->world_ == this) AddStandalone(*c);
  moversDirty_ = true;
}

void PhysicsWorld::Rebuild(Rigidbody& rb) {
  RigidbodyState& st = *rb.state_;
  const bool inWorld = rb.world_ == this;
  if (st.body && st.body->isInWorld()) dynamics_->removeRigidBody(st.body.get());
  auto compound = std::make_unique<btCompoundShape>(false);
  std::vector<Collider*> children;
  const Vec3 scale = rb.transform().LossyScale();
  if (inWorld) {
    for (Collider* c : rb.gameObject().GetAll<Collider>()) {
      if (c->world_ != this || c->isTrigger) continue;
      if (!c->state_->carrier) RemoveStandalone(*c);
      c->state_->carrier = &rb;
      const btTransform local(btQuaternion::getIdentity(),
                              ToBt(c->center * scale - rb.centerOfMass));
      compound->addChildShape(local, c->state_->shape.get());
      children.push_back(c);
    }
  }
  const float mass = rb.isKinematic ? 0.0f : std::max(rb.mass, 1e-3f);
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  if (mass > 0.0f) {
    if (children.empty())
      inertia = btVector3(1.0f, 1.0f, 1.0f) * (0.1f * mass);
    else
      compound->calculateLocalInertia(mass, inertia);
  }
  if (!st.body) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
    st.body = std::make_unique<btRigidBody>(info);
    st.body->setUserIndex(kBodyOwner);
    st.body->setUserPointer(&rb);
  } else {
    st.body->setCollisionShape(compound.get());
    st.body->setMassProps(mass, inertia);
    st.body->updateInertiaTensor();
  }
  int flags = st.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (rb.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  st.body->setCollisionFlags(flags);
  dynamics_->ObjectsChanged();
  st.body->forceActivationState(DISABLE_DEACTIVATION);
  st.compound = std::move(compound);
  st.children = std::move(children);
  if (!inWorld) return;
  dynamics_->addRigidBody(st.body.get(), kAllGroups, kAllGroups);
  if (!rb.useGravity) {
    st.body->setFlags(st.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    st.body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
  }
  Teleport(rb);
  rb.ApplyConstraints();
}

void PhysicsWorld::Register(PhysicsVehicle& car) {
  if (car.world_) return;
  car.world_ = this;
  cars_.push_back(&car);
}

void PhysicsWorld::Unregister(PhysicsVehicle& car) {
  if (car.world_ != this) return;
  car.DetachVehicle(*this);
  car.world_ = nullptr;
  std::erase(cars_, &car);
}

// ---- keeping Bullet and the objects in step ----

void PhysicsWorld::RefreshMovers() {
  moversDirty_ = false;
  dynamics_->ObjectsChanged();
  // What moved while the movers were undecided is found by looking at every one once.
  placeAll_ = true;
  movedFixed_.clear();
  standalone_.clear();
  moving_.clear();
  for (Collider* c : colliders_) {
    GameObject* root = nullptr;
    for (GameObject* o = &c->gameObject(); o && !root; o = o->Parent()) {
      const Rigidbody* rb = o->Get<Rigidbody>();
      const CharacterController* cc = o->Get<CharacterController>();
      if ((rb && rb->world_ == this) || (cc && cc->IsActiveAndEnabled())) root = o;
    }
    ColliderState& st = *c->state_;
    st.moverRoot = root;
    const bool moving = root != nullptr;
    if (!st.carrier && st.body) {
      st.standaloneIndex = standalone_.size();
      standalone_.push_back(c);
      if (moving) moving_.push_back(c);
    }
    // The objects of fixed colliders standing alone are watched; movers are looked at each step.
    if (!st.carrier && st.body && !moving)
      st.transform->Watch(this);
    else if (st.transform->Watching() == this)
      st.transform->Watch(nullptr);
    if (moving == st.moving) continue;
    st.moving = moving;
    if (st.carrier || !st.body || !st.body->isInWorld()) continue;
    // Static and moved bodies sit in different parts of the broadphase.
    dynamics_->removeRigidBody(st.body.get());
    AddStandalone(*c);
  }
  dynamics_->movers.clear();
  for (const Rigidbody* rb : bodies_)
    if (rb->state_->body) dynamics_->movers.push_back(rb->state_->body.get());
  for (const Collider* c : moving_) dynamics_->movers.push_back(c->state_->body.get());
}

void PhysicsWorld::Place(Collider& c, bool force) {
  ColliderState& st = *c.state_;
  if (!st.body || st.carrier) return;
  const Transform& t = c.transform();
  if (!force && t.Changes() == st.placedChanges && c.center == st.placedCenter) return;
  st.placedChanges = t.Changes();
  st.placedCenter = c.center;
  const Vec3 scale = t.LossyScale();
  if (scale != st.builtScale) {
    std::unique_ptr<btCollisionShape> shape = c.MakeShape(scale);
    st.body->setCollisionShape(shape.get());
    st.shape = std::move(shape);
    st.builtScale = scale;
    force = true;
  }
  const Vec3 at = c.WorldCenter();
  const Quat rotation = t.Rotation();
  if (!force && at == st.placedAt && rotation == st.placedRotation) return;
  st.placedAt = at;
  st.placedRotation = rotation;
  const btTransform placed(ToBt(rotation), ToBt(at));
  st.body->setWorldTransform(placed);
  if (!st.moving) st.body->setInterpolationWorldTransform(placed);
  if (st.body->isInWorld()) dynamics_->updateSingleAabb(st.body.get());
}

bool PhysicsWorld::MoverWithin(const btVector3& low, const btVector3& high,
                               const btCollisionObject* ignore) {
  if (moversDirty_) RefreshMovers();
  auto within = [&](const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    return proxy && &object != ignore &&
           TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax);
  };
  for (const Rigidbody* rb : bodies_)
    if (const btRigidBody* body = rb->state_->body.get(); body && within(*body)) return true;
  for (const Collider* c : moving_)
    if (within(*c->state_->body)) return true;
  return false;
}

void PhysicsWorld::Teleport(Rigidbody& rb) {
  RigidbodyState& st = *rb.state_;
  if (!st.body || rb.world_ != this) return;
  const Transform& t = rb.transform();
  st.writtenPosition = t.Position();
  st.writtenRotation = t.Rotation();
  const btTransform placed(ToBt(st.writtenRotation),
                           ToBt(st.writtenPosition + st.writtenRotation * rb.centerOfMass));
  st.body->setWorldTransform(placed);
  st.body->setInterpolationWorldTransform(placed);
  st.body->activate(true);
  if (st.body->isInWorld()) dynamics_->updateSingleAabb(st.body.get());
}

void PhysicsWorld::SyncBodiesFromObjects() {
  for (Rigidbody* rb : bodies_) {
    RigidbodyState& st = *rb->state_;
    const Transform& t = rb->transform();
    const Vec3 position = t.Position();
    const Quat rotation = t.Rotation();
    if (position != st.writtenPosition || rotation != st.writtenRotation) {
      if (rb->isKinematic) {
        // Kinematic bodies follow their object; Bullet works out their velocity from the move.
        st.writtenPosition = position;
        st.writtenRotation = rotation;
        st.body->setWorldTransform(
            btTransform(ToBt(rotation), ToBt(position + rotation * rb->centerOfMass)));
      } else {
        Teleport(*rb);
      }
    }
    if (rb->constraints_ != Rigidbody::kNone) {
      st.body->setLinearVelocity(st.body->getLinearVelocity() * st.body->getLinearFactor());
      st.body->setAngularVelocity(st.body->getAngularVelocity() * st.body->getAngularFactor());
    }
  }
}

void PhysicsWorld::WriteBodiesToObjects() {
  for (Rigidbody* rb : bodies_) {
    if (rb->isKinematic) continue;
    RigidbodyState& st = *rb->state_;
    const btTransform& placed = st.body->getWorldTransform();
    const Quat rotation = glm::normalize(FromBt(placed.getRotation()));
    const Vec3 position = FromBt(placed.getOrigin()) - rotation * rb->centerOfMass;
    Transform& t = rb->transform();
    t.SetPositionAndRotation(position, rotation);
    // Read back what the transform holds, so that rounding through parents is no teleport.
    st.writtenPosition = t.Position();
    st.writtenRotation = t.Rotation();
  }
}

void PhysicsWorld::PlaceMoving() {
  if (moversDirty_) RefreshMovers();
  PlaceChanged(moving_);
}

void PhysicsWorld::PlaceChanged(const std::vector<Collider*>& colliders) {
  // Most stand where they were put: a look at two values skips them.
  for (Collider* c : colliders) {
    const ColliderState& st = *c->state_;
    if (st.transform->Changes() != st.placedChanges || c->center != st.placedCenter) Place(*c);
  }
}

void PhysicsWorld::Moved(Transform& transform) {
  for (Collider* c : transform.Owner().GetAll<Collider>()) {
    const ColliderState& st = *c->state_;
    if (c->world_ == this && !st.moving && !st.carrier && st.body) movedFixed_.push_back(c);
  }
}

void PhysicsWorld::PlaceStandalone() {
  if (placeAll_) {
    placeAll_ = false;
    movedFixed_.clear();
    PlaceChanged(standalone_);
    return;
  }
  if (movedFixed_.empty()) {
    PlaceChanged(moving_);
    return;
  }
  // Fixed and moving ones in one order: the order of the broadphase's updates shapes its trees.
  toPlace_.assign(movedFixed_.begin(), movedFixed_.end());
  movedFixed_.clear();
  toPlace_.insert(toPlace_.end(), moving_.begin(), moving_.end());
  auto order = [](const Collider* a, const Collider* b) {
    return a->state_->standaloneIndex < b->state_->standaloneIndex;
  };
  std::sort(toPlace_.begin(), toPlace_.end(), order);
  toPlace_.erase(std::unique(toPlace_.begin(), toPlace_.end()), toPlace_.end());
  PlaceChanged(toPlace_);
}

void PhysicsWorld::Prepare() {
  if (moversDirty_) RefreshMovers();
  const std::uint64_t frame = engine_.FrameCount();
  if (preparedFrame_ == frame && preparedOnce_) return;
  preparedFrame_ = frame;
  preparedOnce_ = true;
  PlaceStandalone();
  SyncBodiesFromObjects();
}

std::vector<PhysicsWorld::StaticSolid> PhysicsWorld::StaticSolids() {
  Prepare();
  std::vector<StaticSolid> solids;
  for (const Collider* c : colliders_) {
    const ColliderState& st = *c->state_;
    if (c->isTrigger || st.moving || st.carrier || !st.body) continue;
    solids.push_back(StaticSolid{c, st.shape.get(), st.body->getWorldTransform()});
  }
  return solids;
}

void PhysicsWorld::FixedStep(float stepSeconds) {
  preparedOnce_ = false;
  Prepare();
  for (PhysicsVehicle* car : cars_) car->PhysicsStep(*this, stepSeconds);
  // One internal step of exactly the engine's fixed step: no accumulator, no interpolation.
  dynamics_->stepSimulation(stepSeconds, 0);
  WriteBodiesToObjects();
  PlaceMoving();
  Dispatch(FindTriggerEvents());
}

// ---- triggers ----

// Colliders a trigger touches exactly (distance at or below zero), among those it may report.
class PhysicsWorld::TriggerContacts : public btCollisionWorld::ContactResultCallback {
 public:
  TriggerContacts(const Collider& trigger, const btCollisionObject& self,
                  const ColliderState& state)
      : trigger_(trigger), self_(self), state_(state) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == &self_) return false;
    if (object->getUserIndex() != kColliderOwner) return true;  // a rigid body: per child below
    const Collider* other = static_cast<const Collider*>(object->getUserPointer());
    return Reportable(*other);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                           int index0, const btCollisionObjectWrapper* w1, int,
                           int index1) override {
    if (point.getDistance() > 0.0f) return 0.0f;
    const bool selfFirst = w0->getCollisionObject() == &self_;
    Add(PhysicsWorld::ColliderOf(selfFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                 selfFirst ? index1 : index0));
    return 0.0f;
  }

  void Add(Collider* other) {
    if (other && Reportable(*other) && std::find(found.begin(), found.end(), other) == found.end())
      found.push_back(other);
  }

  std::vector<Collider*> found;

 private:
  bool Reportable(const Collider& other) const;

  const Collider& trigger_;
  const btCollisionObject& self_;
  const ColliderState& state_;
};

bool PhysicsWorld::TriggerContacts::Reportable(const Collider& other) const {
  if (&other == &trigger_ || !other.InWorld() || other.gameObject().IsRemoving()) return false;
  const ColliderState& os = PhysicsWorld::StateOf(other);
  // Two colliders that never move never report each other: the ground is never inside.
  if (!state_.moving && !os.moving) return false;
  if (SameMover(trigger_, other, state_.moverRoot, os.moverRoot)) return false;
  return PhysicsWorld::LayersMeet(trigger_.layer, trigger_.mask, other.layer, other.mask);
}

// What Bullet's contact test of the trigger finds, in its order: a pair of a sphere or capsule and
// a box, sphere or capsule is measured exactly instead (a walker standing inside a trigger, or a
// walker inside a pick-up ball, would cost a depth search each step); every other pair is
// Bullet's contact test of the two.
void PhysicsWorld::FindContacts(btCollisionObject& trigger, TriggerContacts& contacts) {
  btVector3 low;
  btVector3 high;
  trigger.getCollisionShape()->getAabb(trigger.getWorldTransform(), low, high);
  auto reportable = [&](btCollisionObject& object) {
    return &object != &trigger && contacts.needsCollision(object.getBroadphaseHandle());
  };
  GatherOverlapping(*broadphase_, low, high, reportable, touching_);
  for (btCollisionObject* object : touching_) {
    if (const std::optional<double> clearance = Clearance(*object, trigger)) {
      if (*clearance <= 0.0) contacts.Add(ColliderOf(object, 0));
      continue;
    }
    dynamics_->contactPairTest(&trigger, object, contacts);
  }
}

std::vector<PhysicsWorld::TriggerEvent> PhysicsWorld::FindTriggerEvents() {
  std::vector<PairKey> now = std::move(insideBefore_);
  now.clear();
  // The pairs met so far, sorted, in a list kept from step to step: a few pairs are looked up
  // with no hashing and no allocation.
  std::vector<PairKey>& touching = touchingSorted_;
  touching.clear();
  auto holds = [](const std::vector<PairKey>& sorted, const PairKey& key) {
    return std::binary_search(sorted.begin(), sorted.end(), key);
  };
  for (Collider* t : triggers_) {
    ColliderState& st = *t->state_;
    if (t->gameObject().IsRemoving() || !st.body || !st.body->isInWorld()) continue;
    // A trigger that stays put reports only movers, and none is within its bounds.
    const btBroadphaseProxy& bounds = *st.body->getBroadphaseHandle();
    if (!st.moving && !MoverWithin(bounds.m_aabbMin, bounds.m_aabbMax, st.body.get())) continue;
    TriggerContacts contacts(*t, *st.body, st);
    FindContacts(*st.body, contacts);
    for (Collider* other : contacts.found) {
      const Handle a = t->GetHandle();
      const Handle b = other->GetHandle();
      const bool aFirst = a.slot != b.slot ? a.slot < b.slot : a.generation < b.generation;
      const PairKey key = aFirst ? PairKey{a, b} : PairKey{b, a};
      const auto at = std::lower_bound(touching.begin(), touching.end(), key);
      if (at != touching.end() && *at == key) continue;
      touching.insert(at, key);
      now.push_back(key);
    }
  }
  std::vector<TriggerEvent> events;
  std::vector<PairKey>& before = insideSorted_;
  before.assign(inside_.begin(), inside_.end());
  std::sort(before.begin(), before.end());
  for (const PairKey& key : now)
    events.push_back({holds(before, key) ? TriggerKind::kStay : TriggerKind::kEnter, key});
  World& world = engine_.GetWorld();
  for (const PairKey& key : inside_) {
    if (holds(touching, key)) continue;
    const Collider* a = ResolveCollider(world, key.a);
    const Collider* b = ResolveCollider(world, key.b);
    // Only two colliders still in the world part; one that left simply stopped being inside.
    if (a && b && Registered(*a) && Registered(*b) && !a->gameObject().IsRemoving() &&
        !b->gameObject().IsRemoving())
      events.push_back({TriggerKind::kExit, key});
  }
  insideBefore_ = std::move(inside_);
  inside_ = std::move(now);
  return events;
}

void PhysicsWorld::DropPairsOf(const Collider& collider) {
  const Handle h = collider.GetHandle();
  std::erase_if(inside_, [&](const PairKey& k) { return k.a == h || k.b == h; });
}

void PhysicsWorld::Dispatch(const std::vector<TriggerEvent>& events) {
  World& world = engine_.GetWorld();
  auto resolve = [&](Handle h) { return ResolveCollider(world, h); };
  auto live = [&](Handle h) {
    const Collider* c = resolve(h);
    return c && Registered(*c) && !c->gameObject().IsRemoving();
  };
  // Handles, not pointers: a behaviour may deactivate, disable or remove anything meanwhile. The
  // list's room is kept from step to step.
  std::vector<Handle> receivers = std::move(receivers_);
  auto deliver = [&](Handle at, Handle otherHandle, TriggerKind kind) {
    receivers.clear();
    for (const auto& c : resolve(at)->gameObject().Components())
      receivers.push_back(c->GetHandle());
    for (Handle h : receivers) {
      Component* receiver = world.ResolveComponent(h);
      Collider* other = resolve(otherHandle);
      if (!receiver || !other || !receiver->IsActiveAndEnabled()) continue;
      switch (kind) {
        case TriggerKind::kEnter:
          receiver->OnTriggerEnter(*other);
          break;
        case TriggerKind::kStay:
          receiver->OnTriggerStay(*other);
          break;
        case TriggerKind::kExit:
          receiver->OnTriggerExit(*other);
          break;
      }
    }
  };
  for (const TriggerEvent& e : events) {
    if (!live(e.pair.a) || !live(e.pair.b)) continue;
    deliver(e.pair.a, e.pair.b, e.kind);
    if (!live(e.pair.a) || !live(e.pair.b)) continue;
    deliver(e.pair.b, e.pair.a, e.kind);
  }
  receivers_ = std::move(receivers);
}

// ---- queries ----

namespace {

bool Blocks(const Collider& c, std::int32_t layerMask) {
  return !c.isTrigger && c.InWorld() && !c.gameObject().IsRemoving() &&
         MaskHolds(layerMask, c.layer);
}

// The nearest solid collider along a ray: triggers are never hit.
class SolidRay : public btCollisionWorld::ClosestRayResultCallback {
 public:
  SolidRay(const btVector3& from, const btVector3& to, std::int32_t layerMask,
           const btCollisionObject* ignore)
      : ClosestRayResultCallback(from, to), layerMask_(layerMask), ignore_(ignore) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == ignore_) return false;
    if (object->getUserIndex() != kColliderOwner) return object->getUserIndex() == kBodyOwner;
    return Blocks(*static_cast<const Collider*>(object->getUserPointer()), layerMask_);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::ColliderOf(result.m_collisionObject, child);
    if (!c || !Blocks(*c, layerMask_)) return m_closestHitFraction;
    collider = c;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
  }

  Collider* collider = nullptr;

 private:
  std::int32_t layerMask_ = -1;
  const btCollisionObject* ignore_ = nullptr;
};

// A ray's walk over a gathered region: the objects whose broadphase bounds the ray crosses, tested
// the way the broadphase's walk along the ray tests its leaves, each met by Bullet's ray test.
class RegionRay : public btBroadphaseRayCallback {
 public:
  RegionRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& ray)
      : from_(btQuaternion::getIdentity(), from), to_(btQuaternion::getIdentity(), to), ray_(ray) {
    // As Bullet's own ray test sets up its walk.
    btVector3 direction = to - from;
    direction.normalize();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] =
          direction[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0;
    }
    m_lambda_max = direction.dot(to - from);
  }

  void Walk(const std::vector<btCollisionObject*>& objects) {
    for (btCollisionObject* object : objects) {
      const auto* proxy = static_cast<const btDbvtProxy*>(object->getBroadphaseHandle());
      const btVector3 bounds[2] = {proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs()};
      btScalar enter = 1.0f;
      if (btRayAabb2(from_.getOrigin(), m_rayDirectionInverse, m_signs, bounds, enter, 0.0f,
                     m_lambda_max))
        process(proxy);
    }
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // Bullet stops looking once a hit is where the ray starts.
    if (ray_.m_closestHitFraction == 0.0f) return false;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (ray_.needsCollision(object->getBroadphaseHandle()))
      btCollisionWorld::rayTestSingle(from_, to_, object, object->getCollisionShape(),
                                      object->getWorldTransform(), ray_);
    return true;
  }

 private:
  btTransform from_;
  btTransform to_;
  btCollisionWorld::RayResultCallback& ray_;
};

bool Within(const btVector3& point, const btVector3& low, const btVector3& high) {
  for (int i = 0; i < 3; ++i)
    if (point[i] < low[i] || point[i] > high[i]) return false;
  return true;
}

}  // namespace

void PhysicsWorld::Gather(RayRegion& region, const btVector3& low, const btVector3& high) {
  Prepare();
  region.low = low;
  region.high = high;
  GatherOverlapping(
      *broadphase_, low, high, [](const btCollisionObject&) { return true; }, region.objects);
}

PhysicsWorld::RayResult PhysicsWorld::CastRay(Vec3 from, Vec3 to, std::int32_t layerMask,
                                              const btCollisionObject* ignore,
                                              const RayRegion* region) {
  Prepare();
  RayResult result;
  SolidRay ray(ToBt(from), ToBt(to), layerMask, ignore);
  if (region && Within(ray.m_rayFromWorld, region->low, region->high) &&
      Within(ray.m_rayToWorld, region->low, region->high))
    RegionRay(ray.m_rayFromWorld, ray.m_rayToWorld, ray).Walk(region->objects);
  else
    dynamics_->rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
  if (!ray.hasHit() || !ray.collider) return result;
  result.object = ray.m_collisionObject;
  result.collider = ray.collider;
  result.point = FromBt(ray.m_hitPointWorld);
  result.normal = glm::normalize(FromBt(ray.m_hitNormalWorld));
  result.fraction = ray.m_closestHitFraction;
  return result;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                           std::int32_t layerMask) {
  const float length = std::sqrt(glm::dot(direction, direction));
  if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(maxDistance)) return false;
  const RayResult ray = CastRay(origin, origin + direction / length * maxDistance, layerMask);
  if (!ray.collider) return false;
  hit.collider = ray.collider;
  hit.object = &ray.collider->gameObject();
  hit.point = ray.point;
  hit.normal = ray.normal;
  hit.distance = ray.fraction * maxDistance;
  return true;
}

namespace {

// A ball swept for a camera: it meets fixed solid colliders only.
class FixedSweep : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  FixedSweep(const btVector3& from, const btVector3& to, std::int32_t layerMask)
      : ClosestConvexResultCallback(from, to), layerMask_(layerMask) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() != kColliderOwner) return false;
    const auto* c = static_cast<const Collider*>(object->getUserPointer());
    const bool inMask = c->layer >= 0 && c->layer < 32 && ((layerMask_ >> c->layer) & 1) != 0;
    return inMask && !c->isTrigger && c->InWorld() && !c->gameObject().IsRemoving() &&
           !PhysicsWorld::StateOf(*c).moving;
  }

 private:
  std::int32_t layerMask_;
};

}  // namespace

Vec3 PhysicsWorld::ClearSight(Vec3 pivot, Vec3 wanted, float radius, std::int32_t layerMask) {
  const float length = glm::distance(pivot, wanted);
  if (!(length > 1e-4f)) return wanted;
  Prepare();
  btSphereShape ball(std::max(radius, 0.01f));
  btTransform from(btQuaternion::getIdentity(), ToBt(pivot));
  btTransform to(btQuaternion::getIdentity(), ToBt(wanted));
  FixedSweep sweep(from.getOrigin(), to.getOrigin(), layerMask);
  dynamics_->convexSweepTest(&ball, from, to, sweep);
  if (!sweep.hasHit()) return wanted;
  return glm::mix(pivot, wanted, sweep.m_closestHitFraction);
}

PhysicsWorld::CapsuleQuery PhysicsWorld::QueryFor(Collider& capsule) {
  CapsuleQuery q;
  q.shape = static_cast<const btConvexShape*>(capsule.state_->shape.get());
  q.self = capsule.state_->body.get();
  q.rotation = capsule.transform().Rotation();
  q.layer = capsule.layer;
  q.mask = capsule.mask;
  q.moverRoot = capsule.state_->moverRoot;
  return q;
}

namespace {

bool BlocksCapsule(const Collider& c, const PhysicsWorld::CapsuleQuery& q,
                   const ColliderState& cs) {
  if (c.isTrigger || !c.InWorld() || c.gameObject().IsRemoving()) return false;
  if (q.moverRoot && cs.moverRoot == q.moverRoot) return false;
  return PhysicsWorld::LayersMeet(q.layer, q.mask, c.layer, c.mask);
}

// Whether a capsule query's sweep or overlap test looks at an object at all: never itself, every
// rigid body (its children are sorted out per hit), and the colliders that block the capsule.
bool CapsuleMeets(const btCollisionObject& object, const PhysicsWorld::CapsuleQuery& query) {
  if (&object == query.self) return false;
  if (object.getUserIndex() != kColliderOwner) return object.getUserIndex() == kBodyOwner;
  const auto* c = static_cast<const Collider*>(object.getUserPointer());
  return BlocksCapsule(*c, query, PhysicsWorld::StateOf(*c));
}

class CapsuleSweep : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  CapsuleSweep(const btVector3& from, const btVector3& to, const PhysicsWorld::CapsuleQuery& q)
      : ClosestConvexResultCallback(from, to), query_(q), direction_(to - from) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return CapsuleMeets(*static_cast<const btCollisionObject*>(proxy->m_clientObject), query_);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normalInWorld) override {
    const btVector3 normal =
        normalInWorld
            ? result.m_hitNormalLocal
            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // A surface the move leaves or grazes does not stop it.
    if (normal.dot(direction_) >= -1e-6f) return m_closestHitFraction;
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    const Collider* c = PhysicsWorld::ColliderOf(result.m_hitCollisionObject, child);
    if (!c || !BlocksCapsule(*c, query_, PhysicsWorld::StateOf(*c))) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorld);
  }

 private:
  const PhysicsWorld::CapsuleQuery& query_;
  btVector3 direction_;
};

class CapsuleOverlap : public btCollisionWorld::ContactResultCallback {
 public:
  explicit CapsuleOverlap(const PhysicsWorld::CapsuleQuery& q) : query_(q) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return CapsuleMeets(*static_cast<const btCollisionObject*>(proxy->m_clientObject), query_);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                           int index0, const btCollisionObjectWrapper* w1, int,
                           int index1) override {
    const float depth = -point.getDistance();
    if (depth <= deepest) return 0.0f;
    const bool selfFirst = w0->getCollisionObject() == query_.self;
    const Collider* c =
        PhysicsWorld::ColliderOf(selfFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                 selfFirst ? index1 : index0);
    if (!c || !BlocksCapsule(*c, query_, PhysicsWorld::StateOf(*c))) return 0.0f;
    deepest = depth;
    // The normal points from the second object towards the first.
    push = FromBt(selfFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
    return 0.0f;
  }

  // A contact measured without Bullet: `away` points from the object to the capsule.
  void Add(const btCollisionObject& object, float depth, Vec3 away) {
    if (depth <= deepest) return;
    const Collider* c = PhysicsWorld::ColliderOf(&object, 0);
    if (!c || !BlocksCapsule(*c, query_, PhysicsWorld::StateOf(*c))) return;
    deepest = depth;
    push = away;
  }

  float deepest = 1e-4f;  // shallower contacts are resting, not overlap
  Vec3 push{0.0f};

 private:
  const PhysicsWorld::CapsuleQuery& query_;
};

// A shape whose bounds end this far behind the capsule's rear, seen along a sweep, cannot be met.
constexpr btScalar kBehind = 1e-3f;

const btCapsuleShape* CapsuleOf(const PhysicsWorld::CapsuleQuery& q) {
  return q.shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE
             ? static_cast<const btCapsuleShape*>(q.shape)
             : nullptr;
}

// The least extent of a convex shape placed at `at` along a direction.
btScalar RearAlong(const btConvexShape& shape, const btTransform& at, const btVector3& direction) {
  const btVector3 local = (-direction) * at.getBasis();
  return (at * shape.localGetSupportingVertex(local)).dot(direction);
}

// Whether an object lies wholly behind `rear` along a direction: a sweep that way moves off it.
bool Behind(const btCollisionObject& object, const btVector3& direction, btScalar rear) {
  btVector3 low;
  btVector3 high;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
  btScalar front = 0.0f;
  for (int i = 0; i < 3; ++i) front += direction[i] * (direction[i] > 0.0f ? high[i] : low[i]);
  return front < rear - kBehind * direction.length();
}

}  // namespace

void PhysicsWorld::Gather(CapsuleQuery& q, Vec3 at, float reach) {
  btVector3 low;
  btVector3 high;
  q.shape->getAabb(btTransform(ToBt(q.rotation), ToBt(at)), low, high);
  const btVector3 grow(reach, reach, reach);
  q.gathering = ++gatherings_;
  q.nearLow = low - grow;
  q.nearHigh = high + grow;
  auto meets = [&q](const btCollisionObject& object) { return CapsuleMeets(object, q); };
  GatherOverlapping(*broadphase_, q.nearLow, q.nearHigh, meets, near_);
}

const std::vector<btCollisionObject*>& PhysicsWorld::Near(CapsuleQuery& q, const btVector3& low,
                                                          const btVector3& high) {
  const bool covered = q.gathering == gatherings_ && q.nearLow.x() <= low.x() &&
                       q.nearLow.y() <= low.y() && q.nearLow.z() <= low.z() &&
                       high.x() <= q.nearHigh.x() && high.y() <= q.nearHigh.y() &&
                       high.z() <= q.nearHigh.z();
  if (!covered) {
    q.gathering = ++gatherings_;
    q.nearLow = low;
    q.nearHigh = high;
    auto meets = [&q](const btCollisionObject& object) { return CapsuleMeets(object, q); };
    GatherOverlapping(*broadphase_, low, high, meets, near_);
  }
  return near_;
}

// Bullet's convex sweep, one object at a time over the gathered ones in the broadphase's order,
// leaving out those whose bounds miss the swept capsule's and those it moves away from (their
// hits would face along the move and never stop it); boxes, spheres and capsules are cast against
// exactly, the way Bullet casts.
PhysicsWorld::SweepHit PhysicsWorld::Sweep(CapsuleQuery& q, Vec3 from, Vec3 to) {
  const btQuaternion rotation = ToBt(q.rotation);
  const btTransform start(rotation, ToBt(from));
  const btTransform end(rotation, ToBt(to));
  btVector3 low;
  btVector3 high;
  btVector3 endLow;
  btVector3 endHigh;
  q.shape->getAabb(start, low, high);
  q.shape->getAabb(end, endLow, endHigh);
  low.setMin(endLow);
  high.setMax(endHigh);
  const btVector3 motion = end.getOrigin() - start.getOrigin();
  const btScalar rear = RearAlong(*q.shape, start, motion);
  const btCapsuleShape* capsule = CapsuleOf(q);
  CapsuleSweep sweep(start.getOrigin(), end.getOrigin(), q);
  for (btCollisionObject* object : Near(q, low, high)) {
    // Bullet's sweep stops looking once something is hit where the capsule starts.
    if (sweep.m_closestHitFraction == 0.0f) break;
    if (!BoundsOverlap(*object, low, high) || Behind(*object, motion, rear)) continue;
    const std::optional<CastHit> cast =
        capsule ? CastCapsule(*capsule, start, end, *object) : std::nullopt;
    if (!cast) {
      btCollisionWorld::objectQuerySingle(q.shape, start, end, object, object->getCollisionShape(),
                                          object->getWorldTransform(), sweep, 0.0f);
      continue;
    }
    if (!cast->hit || cast->fraction >= sweep.m_closestHitFraction) continue;
    btCollisionWorld::LocalConvexResult result(object, nullptr, cast->normal, cast->point,
                                               cast->fraction);
    sweep.addSingleResult(result, true);
  }
  SweepHit hit;
  if (!sweep.hasHit()) return hit;
  hit.hit = true;
  hit.fraction = sweep.m_closestHitFraction;
  const Vec3 n = FromBt(sweep.m_hitNormalWorld);
  const float len = std::sqrt(glm::dot(n, n));
  hit.normal = len > 0.0f ? n / len : Vec3(0.0f, 1.0f, 0.0f);
  hit.point = FromBt(sweep.m_hitPointWorld);
  return hit;
}

// Bullet's contact test of the capsule, one object at a time over the gathered ones; boxes,
// spheres and capsules are measured exactly instead (the ground under a walker, a wall beside).
Vec3 PhysicsWorld::Penetration(CapsuleQuery& q, Vec3 at) {
  const btTransform kept = q.self->getWorldTransform();
  const btTransform placed(ToBt(q.rotation), ToBt(at));
  q.self->setWorldTransform(placed);
  btVector3 low;
  btVector3 high;
  q.shape->getAabb(placed, low, high);
  const btCapsuleShape* capsule = CapsuleOf(q);
  CapsuleOverlap overlap(q);
  for (btCollisionObject* object : Near(q, low, high)) {
    if (!BoundsOverlap(*object, low, high)) continue;
    const std::optional<ShapeContact> contact =
        capsule ? CapsuleContact(*capsule, placed, *object) : std::nullopt;
    if (contact && contact->coresApart)
      overlap.Add(*object, -static_cast<float>(contact->distance), FromBt(contact->normal));
    else
      dynamics_->contactPairTest(q.self, object, overlap);
  }
  q.self->setWorldTransform(kept);
  if (overlap.push == Vec3(0.0f)) return Vec3(0.0f);
  return overlap.push * (overlap.deepest + 1e-4f);
}

}  // namespace ft
