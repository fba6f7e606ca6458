#include "platform/physics/CharacterController.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace ft {

namespace {
constexpr int kSlideIterations = 4;
constexpr int kOverlapIterations = 4;
constexpr float kTiny = 1e-5f;

float Length(Vec3 v) {
  return std::sqrt(glm::dot(v, v));
}

// True when a short ray down just beyond a contact, away from the capsule, lands on walkable
// ground: the contact is the rim of a step, not a steep slope.
bool OnWalkableRim(PhysicsWorld& world, const PhysicsWorld::CapsuleQuery& query, Vec3 point,
                   Vec3 normal, float walkable) {
  Vec3 away{-normal.x, 0.0f, -normal.z};
  const float length = Length(away);
  if (length < kTiny) return false;
  const Vec3 probe = point + away / length * 0.02f;
  const PhysicsWorld::RayResult ray =
      world.CastRay(probe + kWorldUp * 0.05f, probe - kWorldUp * 0.05f, query.mask, query.self);
  return ray.object && ray.normal.y >= walkable;
}

// True when walkable ground lies straight under the middle of a capsule whose round foot came
// down on a surface facing `normal`: it landed on that ground, not on the edge of something
// beside it. On a slope the ground under the middle lies a little below the foot.
bool LandsOn(PhysicsWorld& world, const PhysicsWorld::CapsuleQuery& query, Vec3 centre, float foot,
             float radius, Vec3 normal, float walkable) {
  const float below = radius * (1.0f / std::max(normal.y, kTiny) - 1.0f) + 0.05f;
  const PhysicsWorld::RayResult ray =
      world.CastRay(centre, Vec3{centre.x, foot - below, centre.z}, query.mask, query.self);
  return ray.object && ray.normal.y >= walkable;
}
}  // namespace

CapsuleCollider* CharacterController::FindCapsule() {
  if (!capsule_) capsule_ = Ref<CapsuleCollider>(gameObject().Get<CapsuleCollider>());
  return capsule_.Get();
}

CapsuleCollider& CharacterController::EnsureCapsule() {
  CapsuleCollider* capsule = FindCapsule();
  if (!capsule) {
    capsule = &gameObject().Add<CapsuleCollider>();
    capsule_ = Ref<CapsuleCollider>(capsule);
  }
  const bool changed = capsule->radius != radius || capsule->height != height ||
                       capsule->center != center || capsule->layer != layer ||
                       capsule->mask != mask || capsule->isTrigger;
  if (changed) {
    capsule->radius = radius;
    capsule->height = height;
    capsule->center = center;
    capsule->layer = layer;
    capsule->mask = mask;
    capsule->isTrigger = false;
    if (PhysicsWorld* world = PhysicsWorld::Of(GetEngine())) world->Reshape(*capsule);
  }
  return *capsule;
}

CapsuleCollider* CharacterController::Capsule() const {
  return capsule_.Get();
}

// The capsule is added at start, not at wake: waking runs over the object's components.
void CharacterController::Start() {
  EnsureCapsule();
}

void CharacterController::OnEnable() {
  if (CapsuleCollider* capsule = FindCapsule()) capsule->SetEnabled(true);
  if (PhysicsWorld* world = PhysicsWorld::Of(GetEngine())) world->MoversChanged();
}

void CharacterController::OnDisable() {
  // A deactivated object takes its capsule out by itself; only a disabled controller disables it.
  CapsuleCollider* capsule = FindCapsule();
  if (capsule && gameObject().ActiveInHierarchy() && !gameObject().IsRemoving())
    capsule->SetEnabled(false);
  if (PhysicsWorld* world = PhysicsWorld::Of(GetEngine())) world->MoversChanged();
}

void CharacterController::OnDestroy() {
  if (PhysicsWorld* world = PhysicsWorld::Of(GetEngine())) world->MoversChanged();
}

std::int32_t CharacterController::Move(Vec3 motion) {
  PhysicsWorld* world = PhysicsWorld::Of(GetEngine());
  if (!world || !IsActiveAndEnabled()) return flags_;
  CapsuleCollider& capsule = EnsureCapsule();
  if (!capsule.InWorld()) return flags_;
  world->Prepare();
  PhysicsWorld::CapsuleQuery query = world->QueryFor(capsule);

  const Vec3 start = transform().Position();
  const Vec3 offset = capsule.WorldCenter() - start;
  Vec3 at = start + offset;
  std::int32_t flags = kNone;
  const float walkable = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f))) - 1e-3f;

  // One look at the broadphase serves the whole move: no sweep below goes further from the start
  // than the move's length across and up or down, twice the step offset and a skin width.
  const float across = Length(Vec3{motion.x, 0.0f, motion.z});
  world->Gather(
      query, at,
      across + std::abs(motion.y) + 2.0f * std::max(stepOffset, 0.0f) + std::max(skinWidth, 0.0f));

  // Start clear of anything the capsule overlaps (something moved into it).
  for (int i = 0; i < kOverlapIterations; ++i) {
    const Vec3 push = world->Penetration(query, at);
    if (Length(push) < kTiny) break;
    at += push;
  }

  Vec3 lastHitPoint{0.0f};
  // Where the capsule's foot stood before the move: no rim higher than a step above it is ground.
  const Vec3 scale = glm::abs(transform().LossyScale());
  const float halfHeight = 0.5f * capsule.height * scale.y;
  const float footRadius = capsule.radius * std::max(scale.x, scale.z);
  const float footStart = at.y - halfHeight;
  // Sweeps along a displacement, sliding over what it meets; `onHit` sorts each contact into
  // collision sides and tells whether the move ends there. The sweep looks `reach` further than
  // the displacement: a surface within that is touched though the capsule does not move closer.
  auto slide = [&](Vec3 displacement, float reach, auto&& onHit) {
    Vec3 remaining = displacement;
    for (int i = 0; i < kSlideIterations; ++i) {
      const float length = Length(remaining);
      if (length < kTiny) return;
      const Vec3 direction = remaining / length;
      const float probed = length + reach;
      const PhysicsWorld::SweepHit hit = world->Sweep(query, at, at + direction * probed);
      const float distance = hit.hit ? hit.fraction * probed : length;
      const float travelled = hit.hit ? std::clamp(distance - skinWidth, 0.0f, length) : length;
      at += direction * travelled;
      if (!hit.hit) return;
      lastHitPoint = hit.point;
      Vec3 rest = remaining * std::max(0.0f, 1.0f - distance / length);
      if (!onHit(hit.normal, rest)) return;
      remaining = rest;
    }
  };

  const Vec3 level{motion.x, 0.0f, motion.z};
  const bool walking = across > kTiny;
  // Only feet on the ground step: in the air the capsule gets no higher than its motion takes
  // it, so a jump lands on what it clears and no more (a step-up at the top of each jump once
  // carried a walker onto hedges and car roofs up to two metres high).
  const bool stood = IsGrounded();
  // Walking lifts the capsule by the step offset first and sets it down again after the
  // horizontal move, which carries it over kerbs and steps no higher than the offset.
  const float lift = (walking && stood && motion.y <= 0.0f) ? std::max(stepOffset, 0.0f) : 0.0f;
  const float rise = std::max(motion.y, 0.0f);

  float lifted = 0.0f;
  if (rise + lift > 0.0f) {
    const float before = at.y;
    bool ceiling = false;
    slide(Vec3{0.0f, rise + lift, 0.0f}, 0.0f, [&](Vec3, Vec3&) {
      ceiling = true;
      return false;
    });
    lifted = std::min(at.y - before, lift);
    if (ceiling && rise > 0.0f) flags |= kAbove;
  }

  if (walking) {
    slide(level, 0.0f, [&](Vec3 normal, Vec3& rest) {
      if (normal.y >= walkable && stood) {
        rest -= normal * glm::dot(rest, normal);  // up a walkable slope
        return true;
      }
      flags |= normal.y < -0.5f ? kAbove : kSides;
      // Walls and slopes too steep to climb turn the move along them, never up them; so does
      // anything met in the air, where the round foot rode up over the top edge of what the
      // jump had not quite cleared.
      Vec3 flat{normal.x, 0.0f, normal.z};
      const float flatLength = Length(flat);
      if (flatLength < kTiny) return false;
      flat /= flatLength;
      rest -= flat * glm::dot(rest, flat);
      rest.y = 0.0f;
      return true;
    });
  }

  // Setting down reaches one skin width past the drop: a move that ended a skin width above
  // the ground stands on it, though a frame of gravity moves it less than that.
  const float drop = std::max(-motion.y, 0.0f) + lifted;
  bool slidOff = false;
  auto setDown = [&](Vec3 normal, Vec3& rest) {
    // Feet that walked stand on any walkable surface they meet; feet coming down from the air
    // only where they truly land.
    if (normal.y >= walkable &&
        (stood || LandsOn(*world, query, at, at.y - halfHeight, footRadius, normal, walkable))) {
      flags |= kBelow;
      return false;
    }
    if (normal.y <= 0.0f) return false;
    // The rim of a kerb or stair meets the round foot of a walker at a steep angle, but the
    // surface just past the rim is walkable: that is standing on it. A foot coming down from
    // the air on a rim slides off it instead, or it would perch on the edge of a wall.
    if (stood && lastHitPoint.y - footStart <= stepOffset + skinWidth &&
        OnWalkableRim(*world, query, lastHitPoint, normal, walkable)) {
      flags |= kBelow;
      return false;
    }
    // Too steep to stand on: slide down it.
    flags |= kSides;
    slidOff = true;
    rest -= normal * glm::dot(rest, normal);
    return true;
  };
  if (drop > 0.0f) {
    const float bottom = at.y - drop;
    slide(Vec3{0.0f, -drop, 0.0f}, std::max(skinWidth, 0.0f), setDown);
    // Sliding off a rim comes down less than the drop: what is left goes straight down, or a
    // walker lifted against the top edge of a wall would hang there above the ground.
    if (slidOff && !(flags & kBelow) && at.y - bottom > kTiny)
      slide(Vec3{0.0f, bottom - at.y, 0.0f}, std::max(skinWidth, 0.0f), setDown);
  }

  transform().SetPosition(at - offset);
  world->Place(capsule);
  flags_ = flags;
  const float foot = at.y - halfHeight;
  if (IsGrounded()) {
    groundBelow_ = foot;
  } else {
    // From the capsule's centre: nothing solid lies between it and the foot.
    const PhysicsWorld::RayResult ray =
        world->CastRay(at, Vec3{at.x, foot - kGroundReach, at.z}, query.mask, query.self);
    groundBelow_ = ray.object ? std::optional<float>(ray.point.y) : std::nullopt;
  }
  return flags_;
}

void CharacterController::Bind(Binder<CharacterController>& b) {
  b.Field("radius", &CharacterController::radius)
      .Field("height", &CharacterController::height)
      .Field("center", &CharacterController::center)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("skinWidth", &CharacterController::skinWidth)
      .Field("layer", &CharacterController::layer)
      .Field("mask", &CharacterController::mask);
}
FT_REGISTER_COMPONENT(CharacterController);

}  // namespace ft
