/*
 * Keeps an object's world values in step with its local ones, lazily. A local change marks the
 * object and its descendants stale, and the next read that needs cached values refreshes them from
 * the parent's, going up as far as needed. World setters convert into the parent's space and store
 * only local values.
 */
#include "platform/Transform.hpp"

#include "platform/GameObject.hpp"

namespace ft {

// Reached only from a fresh state, so repeated changes before a refresh do not walk the tree
// again. The flag is set before the watcher is told, so a world value it reads through the cache
// is recomputed.
void Transform::MarkStale() {
  stale_ = true;
  ++changes_;
  if (watcher_) watcher_->Moved(*this);
  for (GameObject* child : owner_.Children()) child->transform().MarkChanged();
}

void Transform::Refresh() const {
  // Translation × rotation × scale, written out: the rotation's columns scaled, the position
  // last, as the two products of full matrices would give them.
  Mat4 local = glm::mat4_cast(localRotation_);
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = glm::vec4(localPosition_, 1.0f);
  if (parent_) {
    // Fresh may refresh the parent in turn, so the chain is brought up to date from the top down.
    const Transform* parent = parent_->transform().Fresh();
    localToWorld_ = parent->localToWorld_ * local;
    // With an unrotated parent at x = 10 and scale 2, a local x of 3 gives 10 + 2 × 3 = 16.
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

// Undoes the parent's whole matrix, scale included, so the parent's scale must have no zero
// component for the inverse to exist.
void Transform::SetPositionUnderParent(Vec3 world) {
  SetLocalPosition(
      Vec3(glm::inverse(parent_->transform().LocalToWorld()) * glm::vec4(world, 1.0f)));
}

void Transform::SetRotationUnderParent(Quat world) {
  SetLocalRotation(glm::normalize(glm::inverse(parent_->transform().Rotation()) * world));
}

Vec3 Transform::LossyScale() const {
  // A root's world value is its local one: no matrix to build for it.
  return parent_ ? Fresh()->lossyScale_ : localScale_;
}

void Transform::SetPositionAndRotation(Vec3 worldPosition, Quat worldRotation) {
  SetPosition(worldPosition);
  SetRotation(worldRotation);
}

Vec3 Transform::EulerAngles() const {
  return ToEulerDegrees(Rotation());
}
void Transform::SetEulerAngles(Vec3 degrees) {
  SetRotation(EulerDegrees(degrees));
}

// The offset is turned but not scaled: facing 90 degrees about Y, an offset of 1 along Z moves the
// object 1 along world X.
void Transform::TranslateLocal(Vec3 localOffset) {
  SetPosition(Position() + Rotation() * localOffset);
}

void Transform::RotateY(float degrees) {
  // Multiplying on the right turns about the object's own axis; normalizing keeps rounding errors
  // from building up over many turns.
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
