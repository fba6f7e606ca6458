#pragma once
#include "platform/Math.hpp"

namespace ft {

class GameObject;

// Position, rotation and scale of an object relative to its parent, with world values
// computed through the parents.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition{0.0f};
  Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale{1.0f};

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

 private:
  GameObject& owner_;
};

}  // namespace ft
