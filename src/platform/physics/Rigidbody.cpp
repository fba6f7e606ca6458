/*
 * Passes velocity, constraint and teleport requests on to the Bullet body in state_. That body may
 * be absent: velocity reads then give zero and velocity writes are dropped, while constraint bits
 * are still kept in constraints_. OnEnable registers with the physics world, and world_ decides
 * whether later teleports and unregistering reach it.
 */
#include "platform/physics/Rigidbody.hpp"

#include "platform/GameObject.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace ft {

namespace {
// Gives one axis of a Bullet factor: with only kFreezePositionY set, the linear factor becomes (1,
// 0, 1).
float Free(std::int32_t constraints, std::int32_t bit) {
  return (constraints & bit) ? 0.0f : 1.0f;
}
}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<RigidbodyState>()) {}

Rigidbody::~Rigidbody() = default;

Vec3 Rigidbody::Velocity() const {
  return state_->body ? FromBt(state_->body->getLinearVelocity()) : Vec3(0.0f);
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  if (!state_->body) return;
  // Bullet's setter does not apply the factor itself, so without this product a frozen axis would
  // move: with Y frozen, (3, 5, 0) becomes (3, 0, 0).
  state_->body->setLinearVelocity(ToBt(velocity) * state_->body->getLinearFactor());
  // Wakes a sleeping body, which would otherwise not be moved by its new velocity.
  state_->body->activate(true);
}

Vec3 Rigidbody::AngularVelocity() const {
  return state_->body ? FromBt(state_->body->getAngularVelocity()) : Vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
  if (!state_->body) return;
  state_->body->setAngularVelocity(ToBt(velocity) * state_->body->getAngularFactor());
  state_->body->activate(true);
}

void Rigidbody::SetConstraints(std::int32_t constraints) {
  // Dropping unknown bits keeps the equality test against kFreezeAll in ApplyConstraints exact.
  constraints_ = constraints & kFreezeAll;
  ApplyConstraints();
}

void Rigidbody::ApplyConstraints() {
  btRigidBody* body = state_->body.get();
  if (!body) return;
  const btVector3 linear(Free(constraints_, kFreezePositionX), Free(constraints_, kFreezePositionY),
                         Free(constraints_, kFreezePositionZ));
  const btVector3 angular(Free(constraints_, kFreezeRotationX),
                          Free(constraints_, kFreezeRotationY),
                          Free(constraints_, kFreezeRotationZ));
  body->setLinearFactor(linear);
  body->setAngularFactor(angular);
  // A factor only scales later impulses: the motion already under way along a frozen axis
  // is taken away here.
  body->setLinearVelocity(body->getLinearVelocity() * linear);
  body->setAngularVelocity(body->getAngularVelocity() * angular);
  if (constraints_ == kFreezeAll) body->clearForces();
  body->activate(true);
}

void Rigidbody::MovePosition(Vec3 position, Quat rotation) {
  // The transform must be set first, because Teleport takes the body's new place from it.
  transform().SetPositionAndRotation(position, rotation);
  if (world_) world_->Teleport(*this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(GetEngine())) world->Register(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody::OnDestroy() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody::Bind(Binder<Rigidbody>& b) {
  b.Field("mass", &Rigidbody::mass)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("centerOfMass", &Rigidbody::centerOfMass);
}
FT_REGISTER_COMPONENT(Rigidbody);

}  // namespace ft
