/*
 * Records rigid body poses and builds draw matrices that blend the last two. Capture has to run
 * after each engine frame, since it tells a stepped move, which glides, from a placement between
 * steps, which shows at once. DrawMatrix only reads the tracks, so objects on one body drawn with
 * the same fraction move together.
 */
#include "view/BodyInterpolator.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.hpp"
#include "platform/World.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace ft::view {

namespace {

Mat4 PoseMatrix(Vec3 position, Quat rotation) {
  return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
}

}  // namespace

void BodyInterpolator::Capture(const World& world, bool stepped) {
  ++captures_;
  for (const Rigidbody* body : world.FindAll<Rigidbody>()) {
    const Transform& t = body->gameObject().transform();
    const Pose now{t.Position(), t.Rotation()};
    auto [it, added] = poses_.try_emplace(body->gameObject().GetHandle());
    Track& track = it->second;
    const bool moved =
        now.position != track.current.position || now.rotation != track.current.rotation;
    if (added || (moved && !stepped)) {
      // New, or placed by the game between steps: drawn where it is, no glide.
      track.previous = now;
      track.current = now;
    } else if (stepped) {
      track.previous = track.current;
      track.current = now;
    }
    track.seenCapture = captures_;
  }
  // Bodies not found in this capture still carry an older number and are dropped.
  std::erase_if(poses_, [&](const auto& entry) { return entry.second.seenCapture != captures_; });
}

Mat4 BodyInterpolator::DrawMatrix(const GameObject& object, float stepFraction) const {
  const Mat4 own = object.transform().LocalToWorld();
  for (const GameObject* o = &object; o; o = o->Parent()) {
    if (!o->Get<Rigidbody>()) continue;
    auto it = poses_.find(o->GetHandle());
    if (it == poses_.end()) return own;
    const Track& track = it->second;
    const Mat4 drawn =
        PoseMatrix(glm::mix(track.previous.position, track.current.position, stepFraction),
                   glm::slerp(track.previous.rotation, track.current.rotation, stepFraction));
    const Mat4 actual = PoseMatrix(o->transform().Position(), o->transform().Rotation());
    // Takes the object out of the body's actual pose and into the drawn one, keeping its offset:
    // with the body at x = 2 drawn at 1.5, a child at 3 is drawn at 2.5.
    return drawn * glm::inverse(actual) * own;
  }
  return own;
}

}  // namespace ft::view
