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
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalScale(Vec3 scale);

  // World position.
  Vec3 Position() const;
  // Places the object at a world position.
  void SetPosition(Vec3 worldPosition);
  // World rotation.
  Quat Rotation() const;
  // Sets the world rotation.
  void SetRotation(Quat worldRotation);
  // Scale accumulated through the parents (component-wise product, ignoring rotation skew).
  Vec3 LossyScale() const;
  // World position and rotation at once.
  void SetPositionAndRotation(Vec3 worldPosition, Quat worldRotation);

  // Unit axes of the world rotation.
  Vec3 Forward() const;
  Vec3 Right() const;
  Vec3 Up() const;
  // Euler angles in degrees of the world rotation.
  Vec3 EulerAngles() const;
  void SetEulerAngles(Vec3 degrees);

  // Turns the forward axis towards a world point, keeping up as close to worldUp as possible.
  void LookAt(Vec3 worldTarget, Vec3 worldUp = kWorldUp);
  // Moves by a world-space offset.
  void Translate(Vec3 worldOffset);
  // Moves by an offset expressed in the object's own axes.
  void TranslateLocal(Vec3 localOffset);
  // Rotates about the object's own up axis, in degrees.
  void RotateY(float degrees);

  // Local-to-world matrix including scale.
  Mat4 LocalToWorld() const;
  // Converts a point from the object's space into world space.
  Vec3 TransformPoint(Vec3 localPoint) const;

  GameObject& Owner() const { return owner_; }

  // Counts the times the world values went out of date: equal counts, equal world values.
  std::uint64_t Changes() const { return changes_; }
  // The world values go out of date here and below (a change of the parent).
  void MarkChanged();

 private:
  // Brings the world values up to date from the parent's.
  void Refresh() const;
  const Transform* Fresh() const {
    if (stale_) Refresh();
    return this;
  }

  GameObject& owner_;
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
};

}  // namespace ft
