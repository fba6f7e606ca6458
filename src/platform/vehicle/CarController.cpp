#include "platform/vehicle/CarController.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/media/AudioSource.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/SteeringRamp.hpp"

namespace ft {

namespace {

constexpr float kKmh = 3.6f;
// Arcade tuning: firm springs, grippy tyres and little roll, so the car stays on its wheels.
constexpr float kSuspensionStiffness = 20.0f;
constexpr float kDampingRelaxation = 2.3f;
constexpr float kDampingCompression = 4.4f;
constexpr float kFrictionSlip = 3.0f;
// Side grip acts at the height of the centre of mass: cornering never tips the car over.
constexpr float kRollInfluence = 0.0f;
constexpr float kRestLengthOfHalfHeight = 0.7f;
// Steering at top speed is this share of the full lock.
constexpr float kSteerAtTopSpeed = 0.7f;
constexpr float kReversePowerShare = 0.6f;
constexpr float kReverseSpeedShare = 0.3f;
constexpr float kStoppedKmh = 1.0f;
constexpr float kCoastBrakeShare = 0.4f;  // braking with neither pedal pressed
// A wall or a tree hit throws the car back: a share of the speed it hit with, and at least a
// walking pace, so it never rests pressed against it.
constexpr float kBounceShare = 0.3f;
constexpr float kBounceSpeed = 2.0f;    // metres per second
constexpr float kHitSpeed = 0.3f;       // slower than this into a wall is only touching it
constexpr float kWallSteepness = 0.5f;  // contact normals flatter than this are walls
constexpr float kIdlePitch = 1.0f;
constexpr float kThrottlePitch = 0.8f;
constexpr float kPitchRate = 2.0f;  // pitch change per second
constexpr int kWheels = 4;          // front pair, then the rear pair that drives
// A car nobody drives, on its wheels and slower than this for this long with nothing that moves
// within reach, sleeps: Bullet holds its body and the wheels cast no rays.
constexpr float kRestSpeed = 0.05f;  // metres (and radians) per second
constexpr float kRestSeconds = 5.0f;
// Movers this close wake it before they can touch it (a runner covers 0.2 m in a step).
constexpr float kWakeReach = 1.0f;  // metres
// How far down the ground is looked for under a car in the air.
constexpr float kGroundReach = 50.0f;  // metres

// The level direction out of the fixed solid the chassis presses hardest into, or zero: the
// ground and roofs below the car do not count.
Vec3 WallOut(btDiscreteDynamicsWorld& dynamics, const btRigidBody& body) {
  Vec3 out(0.0f);
  float deepest = 0.0f;
  btDispatcher& dispatcher = *dynamics.getDispatcher();
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
    const bool first = manifold.getBody0() == &body;
    if (!first && manifold.getBody1() != &body) continue;
    const btCollisionObject* other = first ? manifold.getBody1() : manifold.getBody0();
    if (!other->isStaticOrKinematicObject()) continue;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
      const btManifoldPoint& point = manifold.getContactPoint(i);
      Vec3 normal = FromBt(point.m_normalWorldOnB);
      if (point.getDistance() > 0.0f || std::abs(normal.y) > kWallSteepness) continue;
      // Out of the wall is towards the car's centre, whichever body Bullet put first.
      const Vec3 toCar = FromBt(body.getCenterOfMassPosition() - point.getPositionWorldOnB());
      if (glm::dot(normal, toCar) < 0.0f) normal = -normal;
      normal.y = 0.0f;
      if (-point.getDistance() < deepest) continue;
      deepest = -point.getDistance();
      out = glm::normalize(normal);
    }
  }
  return out;
}

// `before` is the velocity the car had going into the last step: the solver has already taken
// away what ran into the wall.
void BounceOffWalls(btDiscreteDynamicsWorld& dynamics, btRigidBody& body, Vec3 before) {
  const Vec3 out = WallOut(dynamics, body);
  const float into = -glm::dot(before, out);
  if (glm::dot(out, out) < 0.5f || into < kHitSpeed) return;
  const Vec3 velocity = FromBt(body.getLinearVelocity());
  const float back = std::max(into * kBounceShare, kBounceSpeed);
  body.setLinearVelocity(ToBt(velocity + out * (back + glm::dot(velocity, -out))));
  body.activate();
}

}  // namespace

// The wheels see solid colliders only, never the chassis or a trigger the car drives through.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(PhysicsWorld& world, const btCollisionObject& chassis, std::int32_t layerMask)
      : world_(world), chassis_(chassis), layerMask_(layerMask) {}

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    ++raysCast_;
    const PhysicsWorld::RayResult ray = world_.CastRay(FromBt(from), FromBt(to), layerMask_,
                                                       &chassis_, gathered_ ? &region_ : nullptr);
    if (!ray.object) return nullptr;
    result.m_hitPointInWorld = ToBt(ray.point);
    result.m_hitNormalInWorld = ToBt(ray.normal);
    result.m_distFraction = ray.fraction;
    // Every collider stands on a Bullet rigid body, static ones with no mass.
    return const_cast<btRigidBody*>(btRigidBody::upcast(ray.object));
  }

  std::uint64_t RaysCast() const { return raysCast_; }
  std::int32_t LayerMask() const { return layerMask_; }

  // The wheels' rays of one step lie within a box about the chassis: the broadphase is walked
  // once for all four, between these two calls.
  void GatherAround(const btRaycastVehicle& vehicle) {
    const btTransform& chassis = vehicle.getChassisWorldTransform();
    btVector3 low = chassis.getOrigin();
    btVector3 high = low;
    for (int i = 0; i < vehicle.getNumWheels(); ++i) {
      const btWheelInfo& wheel = vehicle.getWheelInfo(i);
      const btVector3 top = chassis(wheel.m_chassisConnectionPointCS);
      const btVector3 bottom = top + chassis.getBasis() * wheel.m_wheelDirectionCS *
                                         (wheel.getSuspensionRestLength() + wheel.m_wheelsRadius);
      for (const btVector3& end : {top, bottom}) {
        low.setMin(end);
        high.setMax(end);
      }
    }
    // Room for rounding: a ray outside the box is cast alone.
    const btVector3 slack(0.1f, 0.1f, 0.1f);
    world_.Gather(region_, low - slack, high + slack);
    gathered_ = true;
  }
  void Forget() { gathered_ = false; }

 private:
  PhysicsWorld& world_;
  const btCollisionObject& chassis_;
  std::int32_t layerMask_ = -1;
  std::uint64_t raysCast_ = 0;
  PhysicsWorld::RayRegion region_;
  bool gathered_ = false;
};

// The raycast vehicle, resting while the car sleeps: its wheels cast no rays and push nothing.
// Awake, its wheels' rays share one walk of the broadphase.
class SleepyVehicle : public btRaycastVehicle {
 public:
  SleepyVehicle(const btVehicleTuning& tuning, btRigidBody* chassis, WheelRaycaster& raycaster)
      : btRaycastVehicle(tuning, chassis, &raycaster), raycaster_(raycaster) {}
  bool asleep = false;
  void updateAction(btCollisionWorld* world, btScalar step) override {
    if (asleep) return;
    raycaster_.GatherAround(*this);
    btRaycastVehicle::updateAction(world, step);
    raycaster_.Forget();
  }

 private:
  WheelRaycaster& raycaster_;
};

struct VehicleState {
  btRaycastVehicle::btVehicleTuning tuning;
  std::unique_ptr<WheelRaycaster> raycaster;
  std::unique_ptr<SleepyVehicle> vehicle;
  btRigidBody* body = nullptr;
  float steering = 0.0f;  // radians
  SteeringRamp ramp;
  Vec3 velocityBefore{0.0f};    // going into the last physics step
  std::uint64_t raysCast = 0;   // by the wheels of vehicles let go of
  float restingSeconds = 0.0f;  // nobody driving it and still, this long
  Vec3 sleptVelocity{0.0f};     // Bullet holds a sleeping body with none
  Vec3 sleptSpin{0.0f};
  std::optional<float> groundBelow;
};

CarController::CarController() : state_(std::make_unique<VehicleState>()) {}

CarController::~CarController() = default;

float CarController::CurrentSpeed() const {
  const Rigidbody* rb = Get<Rigidbody>();
  if (!rb) return 0.0f;
  // Along the car's heading: the suspension's bobbing is no speed.
  return std::abs(glm::dot(rb->Velocity(), transform().Forward())) * kKmh;
}

float CarController::SteeringDegrees() const {
  return glm::degrees(state_->steering);
}

std::uint64_t CarController::WheelRaysCast() const {
  return state_->raysCast + (state_->raycaster ? state_->raycaster->RaysCast() : 0);
}

std::optional<float> CarController::GroundBelow() const {
  return state_->groundBelow;
}

void CarController::Awake() {
  if (PhysicsWorld* world = PhysicsWorld::Of(GetEngine())) world->Register(*this);
}

void CarController::OnDestroy() {
  if (world_) world_->Unregister(*this);
}

void CarController::AttachVehicle(PhysicsWorld& world) {
  Rigidbody* rb = Get<Rigidbody>();
  btRigidBody* body = rb ? world.BodyOf(*rb) : nullptr;
  if (!body) return;
  const Collider* chassis = Get<Collider>();
  VehicleState& st = *state_;
  st.body = body;
  st.tuning.m_suspensionStiffness = kSuspensionStiffness;
  st.tuning.m_suspensionDamping = kDampingRelaxation;
  st.tuning.m_suspensionCompression = kDampingCompression;
  st.tuning.m_frictionSlip = kFrictionSlip;
  st.tuning.m_maxSuspensionForce = std::max(rb->mass, 1.0f) * 30.0f;
  st.raycaster = std::make_unique<WheelRaycaster>(world, *body, chassis ? chassis->mask : -1);
  st.vehicle = std::make_unique<SleepyVehicle>(st.tuning, body, *st.raycaster);
  st.vehicle->setCoordinateSystem(0, 1, 2);
  const float rest = std::max(halfExtents.y * kRestLengthOfHalfHeight, 0.05f);
  st.tuning.m_maxSuspensionTravelCm = rest * 100.0f;
  const float along = std::max(halfExtents.z - wheelRadius, 0.1f);
  // Front pair first (+z is forward).
  const Vec3 corners[kWheels] = {{-halfExtents.x, 0.0f, along},
                                 {halfExtents.x, 0.0f, along},
                                 {-halfExtents.x, 0.0f, -along},
                                 {halfExtents.x, 0.0f, -along}};
  for (int i = 0; i < kWheels; ++i) {
    const Vec3 connection = corners[i] - rb->centerOfMass;
    btWheelInfo& wheel =
        st.vehicle->addWheel(ToBt(connection), btVector3(0.0f, -1.0f, 0.0f),
                             btVector3(-1.0f, 0.0f, 0.0f), rest, wheelRadius, st.tuning, i < 2);
    wheel.m_rollInfluence = kRollInfluence;
  }
  world.Dynamics().addAction(st.vehicle.get());
}

bool CarController::RidesOn(const Rigidbody& body) const {
  return Get<Rigidbody>() == &body;
}

void CarController::DetachVehicle(PhysicsWorld& world) {
  VehicleState& st = *state_;
  if (st.vehicle) world.Dynamics().removeAction(st.vehicle.get());
  if (st.raycaster) st.raysCast += st.raycaster->RaysCast();
  st.restingSeconds = 0.0f;
  st.vehicle.reset();
  st.raycaster.reset();
  st.body = nullptr;
}

void CarController::FindGround(PhysicsWorld& world) {
  VehicleState& st = *state_;
  float sum = 0.0f;
  int touching = 0;
  for (int i = 0; i < st.vehicle->getNumWheels(); ++i) {
    const btWheelInfo::RaycastInfo& ray = st.vehicle->getWheelInfo(i).m_raycastInfo;
    if (!ray.m_isInContact) continue;
    sum += ray.m_contactPointWS.y();
    ++touching;
  }
  if (touching > 0) {
    st.groundBelow = sum / float(touching);
    return;
  }
  // In the air, one ray down from the chassis finds where it will come down.
  const Vec3 from = FromBt(st.body->getCenterOfMassPosition());
  const PhysicsWorld::RayResult ray =
      world.CastRay(from, from - kWorldUp * kGroundReach, st.raycaster->LayerMask(), st.body);
  st.groundBelow = ray.object ? std::optional<float>(ray.point.y) : std::nullopt;
}

bool CarController::Sleeps(PhysicsWorld& world, bool driving, float stepSeconds) {
  VehicleState& st = *state_;
  btRigidBody& body = *st.body;
  btVector3 low;
  btVector3 high;
  body.getAabb(low, high);
  // Reach covers the wheels below the chassis too.
  const btVector3 reach(btVector3(1.0f, 1.0f, 1.0f) * (kWakeReach + wheelRadius + halfExtents.y));
  const bool near = !driving && world.MoverWithin(low - reach, high + reach, &body);
  if (st.vehicle->asleep) {
    // A push, a hit or a move activates the body in Bullet.
    if (!driving && !near && body.getActivationState() == ISLAND_SLEEPING) return true;
    st.vehicle->asleep = false;
    // Woken by the driver or someone near, it carries on from the step it fell asleep in.
    if (body.getActivationState() == ISLAND_SLEEPING) {
      body.setLinearVelocity(ToBt(st.sleptVelocity));
      body.setAngularVelocity(ToBt(st.sleptSpin));
    }
    st.restingSeconds = 0.0f;
    body.forceActivationState(DISABLE_DEACTIVATION);
    return false;
  }
  // The suspension bobs and rocks the body a little for ever: a car on its wheels that neither
  // moves along the ground nor turns about the vertical is still.
  const btVector3 velocity = body.getLinearVelocity();
  bool still = !driving && !near &&
               btVector3(velocity.x(), 0.0f, velocity.z()).length() < kRestSpeed &&
               std::abs(body.getAngularVelocity().y()) < kRestSpeed;
  for (int i = 0; still && i < st.vehicle->getNumWheels(); ++i)
    still = st.vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
  st.restingSeconds = still ? st.restingSeconds + stepSeconds : 0.0f;
  if (st.restingSeconds < kRestSeconds) return false;
  st.vehicle->asleep = true;
  st.sleptVelocity = FromBt(body.getLinearVelocity());
  st.sleptSpin = FromBt(body.getAngularVelocity());
  body.forceActivationState(ISLAND_SLEEPING);
  return true;
}

void CarController::PhysicsStep(PhysicsWorld& world, float stepSeconds) {
  VehicleState& st = *state_;
  Rigidbody* rb = Get<Rigidbody>();
  btRigidBody* body = rb ? world.BodyOf(*rb) : nullptr;
  if (body != st.body) {
    DetachVehicle(world);
    AttachVehicle(world);
  }
  if (!st.vehicle) return;
  const bool driving = IsActiveAndEnabled();
  if (Sleeps(world, driving, stepSeconds)) return;
  FindGround(world);
  BounceOffWalls(world.Dynamics(), *body, st.velocityBefore);
  st.velocityBefore = FromBt(body->getLinearVelocity());

  float throttle = 0.0f;
  float brake = 0.0f;
  float steer = 0.0f;
  if (driving) {
    const Input& input = GetEngine().GetInput();
    throttle = std::clamp(input.GetAxis(input::kThrottle), 0.0f, 1.0f);
    brake = std::clamp(input.GetAxis(input::kBrake), 0.0f, 1.0f);
    steer = std::clamp(input.GetAxis(input::kSteer), -1.0f, 1.0f);
  }

  const Vec3 forward = FromBt(body->getWorldTransform().getBasis().getColumn(2));
  const float forwardKmh = glm::dot(FromBt(body->getLinearVelocity()), forward) * kKmh;
  float force = 0.0f;
  float braking = 0.0f;
  if (throttle > 0.0f && forwardKmh < maxSpeedKmh) force += throttle * enginePower;
  if (brake > 0.0f) {
    if (forwardKmh > kStoppedKmh)
      braking = brake * brakePower;
    else if (-forwardKmh < maxSpeedKmh * kReverseSpeedShare)
      force -= brake * enginePower * kReversePowerShare;
  }
  if (!driving)
    braking = brakePower;  // parked: the handbrake holds it
  else if (throttle <= 0.0f && brake <= 0.0f)
    braking = brakePower * kCoastBrakeShare;

  const float speedShare =
      std::clamp(std::abs(forwardKmh) / std::max(maxSpeedKmh, 1.0f), 0.0f, 1.0f);
  const float lock =
      glm::radians(maxSteerDegrees) * (1.0f - (1.0f - kSteerAtTopSpeed) * speedShare);
  st.steering = st.ramp.Step(steer, stepSeconds) * lock;

  for (int i = 0; i < st.vehicle->getNumWheels(); ++i) {
    st.vehicle->setBrake(braking, i);
    st.vehicle->applyEngineForce(i < 2 ? 0.0f : force, i);
    st.vehicle->setSteeringValue(i < 2 ? st.steering : 0.0f, i);
  }

  if (AudioSource* engine = Get<AudioSource>()) {
    const float target = kIdlePitch + kThrottlePitch * throttle;
    const float step = kPitchRate * stepSeconds;
    engine->pitch += std::clamp(target - engine->pitch, -step, step);
  }
}

void CarController::Bind(Binder<CarController>& b) {
  b.Field("maxSpeedKmh", &CarController::maxSpeedKmh)
      .Field("enginePower", &CarController::enginePower)
      .Field("brakePower", &CarController::brakePower)
      .Field("maxSteerDegrees", &CarController::maxSteerDegrees)
      .Field("wheelRadius", &CarController::wheelRadius)
      .Field("halfExtents", &CarController::halfExtents);
}
FT_REGISTER_COMPONENT(CarController);

}  // namespace ft
