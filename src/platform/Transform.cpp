#include "platform/Transform.hpp"

#include "platform/GameObject.hpp"

namespace ft {

namespace {
const Transform* ParentOf(const Transform& t) {
  const GameObject* parent = t.Owner().Parent();
  return parent ? &parent->transform() : nullptr;
}
}  // namespace

void Transform::MarkChanged() {
  // A stale object has stale children already.
  if (stale_) return;
  stale_ = true;
  ++changes_;
  for (GameObject* child : owner_.Children()) child->transform().MarkChanged();
}

void Transform::SetLocalPosition(Vec3 position) {
  localPosition_ = position;
  MarkChanged();
}

void Transform::SetLocalRotation(Quat rotation) {
  localRotation_ = rotation;
  MarkChanged();
}

void Transform::SetLocalScale(Vec3 scale) {
  localScale_ = scale;
  MarkChanged();
}

void Transform::Refresh() const {
  const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.0f), localScale_);
  if (const Transform* parent = ParentOf(*this)) {
    parent->Fresh();
    localToWorld_ = parent->localToWorld_ * local;
    position_ = Vec3(parent->localToWorld_ * glm::vec4(localPosition_, 1.0f));
    rotation_ = parent->rotation_ * localRotation_;
    lossyScale_ = parent->lossyScale_ * localScale_;
  } else {
    localToWorld_ = local;
    position_ = localPosition_;
    rotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  stale_ = false;
}

Vec3 Transform::Position() const {
  // A root's world value is its local one: no matrix to build for it.
  return Owner().Parent() ? Fresh()->position_ : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* parent = ParentOf(*this);
  SetLocalPosition(parent ? Vec3(glm::inverse(parent->LocalToWorld()) * glm::vec4(world, 1.0f))
                          : world);
}

Quat Transform::Rotation() const {
  // A root's world value is its local one: no matrix to build for it.
  return Owner().Parent() ? Fresh()->rotation_ : localRotation_;
}

void Transform::SetRotation(Quat world) {
  const Transform* parent = ParentOf(*this);
  SetLocalRotation(parent ? glm::normalize(glm::inverse(parent->Rotation()) * world) : world);
}

Vec3 Transform::LossyScale() const {
  // A root's world value is its local one: no matrix to build for it.
  return Owner().Parent() ? Fresh()->lossyScale_ : localScale_;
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
  SetLocalRotation(
      glm::normalize(localRotation_ * glm::angleAxis(glm::radians(degrees), kWorldUp)));
}

Mat4 Transform::LocalToWorld() const {
  return Fresh()->localToWorld_;
}

Vec3 Transform::TransformPoint(Vec3 localPoint) const {
  return Vec3(LocalToWorld() * glm::vec4(localPoint, 1.0f));
}

}  // namespace ft
