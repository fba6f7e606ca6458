#include "platform/Transform.hpp"

#include "platform/GameObject.hpp"

namespace ft {

namespace {
const Transform* ParentOf(const Transform& t) {
  const GameObject* parent = t.Owner().Parent();
  return parent ? &parent->transform() : nullptr;
}
}  // namespace

Vec3 Transform::Position() const {
  const Transform* parent = ParentOf(*this);
  return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* parent = ParentOf(*this);
  localPosition =
      parent ? Vec3(glm::inverse(parent->LocalToWorld()) * glm::vec4(world, 1.0f)) : world;
}

Quat Transform::Rotation() const {
  const Transform* parent = ParentOf(*this);
  return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat world) {
  const Transform* parent = ParentOf(*this);
  localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * world) : world;
}

Vec3 Transform::LossyScale() const {
  const Transform* parent = ParentOf(*this);
  return parent ? parent->LossyScale() * localScale : localScale;
}

void Transform::SetPositionAndRotation(Vec3 worldPosition, Quat worldRotation) {
  SetPosition(worldPosition);
  SetRotation(worldRotation);
}

Vec3 Transform::Forward() const {
  return Rotation() * kForward;
}
Vec3 Transform::Right() const {
  return Rotation() * kRight;
}
Vec3 Transform::Up() const {
  return Rotation() * kWorldUp;
}
Vec3 Transform::EulerAngles() const {
  return ToEulerDegrees(Rotation());
}
void Transform::SetEulerAngles(Vec3 degrees) {
  SetRotation(EulerDegrees(degrees));
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
  const Vec3 direction = worldTarget - Position();
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(LookRotation(direction, worldUp));
}

void Transform::Translate(Vec3 worldOffset) {
  SetPosition(Position() + worldOffset);
}

void Transform::TranslateLocal(Vec3 localOffset) {
  SetPosition(Position() + Rotation() * localOffset);
}

void Transform::RotateY(float degrees) {
  localRotation = glm::normalize(localRotation * glm::angleAxis(glm::radians(degrees), kWorldUp));
}

Mat4 Transform::LocalToWorld() const {
  Mat4 local = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
               glm::scale(Mat4(1.0f), localScale);
  const Transform* parent = ParentOf(*this);
  return parent ? parent->LocalToWorld() * local : local;
}

Vec3 Transform::TransformPoint(Vec3 localPoint) const {
  return Vec3(LocalToWorld() * glm::vec4(localPoint, 1.0f));
}

}  // namespace ft
