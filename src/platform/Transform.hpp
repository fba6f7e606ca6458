#pragma once
#include <cstdint>

#include "platform/Math.hpp"

namespace ft {

class GameObject;

// Position, rotation and scale of an object relative to its parent, with world values
// computed through the parents. The world values are kept until a local value of the object or
// of one above it changes: a change marks the object and everything below it.
class Transform {
 public:
  // parent is the owner's own parent field, read here so that the frequent cases (an object
  // at the root, values already up to date) stay inline in the callers' loops.
  Transform(GameObject& owner, GameObject* const& parent) : owner_(owner), parent_(parent) {}

  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec3 position) {
    localPosition_ = position;
    MarkChanged();
  }
  void SetLocalRotation(Quat rotation) {
    localRotation_ = rotation;
    MarkChanged();
  }
  void SetLocalScale(Vec3 scale) {
    localScale_ = scale;
    MarkChanged();
  }

  // World position.
  Vec3 Position() const { return parent_ ? Fresh()->position_ : localPosition_; }
  // Places the object at a world position.
  void SetPosition(Vec3 worldPosition) {
    if (parent_)
      SetPositionUnderParent(worldPosition);
    else
      SetLocalPosition(worldPosition);
  }
  // World rotation.
  Quat Rotation() const { return parent_ ? Fresh()->rotation_ : localRotation_; }
  // Sets the world rotation.
  void SetRotation(Quat worldRotation) {
    if (parent_)
      SetRotationUnderParent(worldRotation);
    else
      SetLocalRotation(worldRotation);
  }
  // Scale accumulated through the parents (component-wise product, ignoring rotation skew).
  Vec3 LossyScale() const;
  // World position and rotation at once.
  void SetPositionAndRotation(Vec3 worldPosition, Quat worldRotation);

  // Unit axes of the world rotation: the columns of its matrix.
  Vec3 Forward() const {
    const Quat q = Rotation();
    return {2.0f * (q.x * q.z + q.w * q.y), 2.0f * (q.y * q.z - q.w * q.x),
            1.0f - 2.0f * (q.x * q.x + q.y * q.y)};
  }
  Vec3 Right() const {
    const Quat q = Rotation();
    return {1.0f - 2.0f * (q.y * q.y + q.z * q.z), 2.0f * (q.x * q.y + q.w * q.z),
            2.0f * (q.x * q.z - q.w * q.y)};
  }
  Vec3 Up() const {
    const Quat q = Rotation();
    return {2.0f * (q.x * q.y - q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z),
            2.0f * (q.y * q.z + q.w * q.x)};
  }
  // Euler angles in degrees of the world rotation.
  Vec3 EulerAngles() const;
  void SetEulerAngles(Vec3 degrees);

  // Turns the forward axis towards a world point, keeping up as close to worldUp as possible.
  void LookAt(Vec3 worldTarget, Vec3 worldUp = kWorldUp) {
    const Vec3 direction = worldTarget - Position();
    if (glm::dot(direction, direction) >= 1e-12f) SetRotation(LookRotation(direction, worldUp));
  }
  // Moves by a world-space offset.
  void Translate(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }
  // Moves by an offset expressed in the object's own axes.
  void TranslateLocal(Vec3 localOffset);
  // Rotates about the object's own up axis, in degrees.
  void RotateY(float degrees);

  // Local-to-world matrix including scale.
  Mat4 LocalToWorld() const;
  // Converts a point from the object's space into world space.
  Vec3 TransformPoint(Vec3 localPoint) const;

  GameObject& Owner() const { return owner_; }

  // Told each time the world values go out of date: the physics world watches the objects of the
  // fixed colliders it placed, so that it looks at none of them in a step where none moved.
  class Watcher {
   public:
    virtual void Moved(Transform& transform) = 0;

   protected:
    ~Watcher() = default;
  };
  void Watch(Watcher* watcher) { watcher_ = watcher; }
  const Watcher* Watching() const { return watcher_; }

  // Counts the times the world values went out of date: equal counts, equal world values.
  std::uint64_t Changes() const { return changes_; }
  // The world values go out of date here and below (a change of the parent).
  void MarkChanged() {
    // A stale object has stale children already.
    if (!stale_) MarkStale();
  }

 private:
  void MarkStale();
  void SetPositionUnderParent(Vec3 worldPosition);
  void SetRotationUnderParent(Quat worldRotation);
  // Brings the world values up to date from the parent's.
  void Refresh() const;
  const Transform* Fresh() const {
    if (stale_) Refresh();
    return this;
  }

  GameObject& owner_;
  GameObject* const& parent_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  // World values; while stale, so is everything below (a fresh object has fresh parents).
  mutable bool stale_ = true;
  mutable Mat4 localToWorld_{1.0f};
  mutable Vec3 position_{0.0f};
  mutable Quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Vec3 lossyScale_{1.0f};
  std::uint64_t changes_ = 1;
  Watcher* watcher_ = nullptr;
};

}  // namespace ft
