/*
 * Keeps a scene object's place in the tree and its active state. SetActive and SetParent both end
 * in PropagateActive, which settles the flags of the whole subtree before the world runs the
 * collected changes. Lookups by path or class only read the tree, and attaching a component is
 * left to the world.
 */
#include "platform/GameObject.hpp"

#include <algorithm>

#include "platform/World.hpp"

namespace ft {

GameObject::GameObject(World& world, Handle handle, std::string objectName)
    : name(std::move(objectName)), world_(world), engine_(world.GetEngine()), handle_(handle) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // An object that is not live yet only records its own flag; no hooks run for it here.
  if (!live_) return;
  PropagateActive(!parent_ || parent_->ActiveInHierarchy());
}

void GameObject::PropagateActive(bool parentActive) {
  std::vector<ActiveChange> changes;
  CollectActiveChanges(parentActive, changes);
  world_.RunActiveChanges(changes);
}

void GameObject::CollectActiveChanges(bool parentActive, std::vector<ActiveChange>& changes) {
  const bool now = parentActive && activeSelf_ && !template_;
  // When this object's state does not change, nothing below it changes either.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (!now) ++deactivations_;
  // The entry keeps the count as of this change, because a hook run later may deactivate the
  // object again and raise it.
  changes.push_back(ActiveChange{this, now, deactivations_});
  for (GameObject* child : children_) child->CollectActiveChanges(now, changes);
}

void GameObject::SetParent(GameObject* parent) {
  if (parent_ == parent) return;
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  world_.OnHierarchyChanged();
  transform_.MarkChanged();
  // Runs after the relinking, so the state comes from the new parent; a root counts as having an
  // active one.
  if (live_) PropagateActive(!parent_ || parent_->ActiveInHierarchy());
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name : name;
}

GameObject* GameObject::FindChild(std::string_view relativePath) const {
  const std::size_t slash = relativePath.find('/');
  // Without a slash the position is npos, so the head is the whole path.
  const std::string_view head = relativePath.substr(0, slash);
  for (GameObject* child : children_) {
    if (child->name != head || child->removing_) continue;
    if (slash == std::string_view::npos) return child;
    // Siblings may share a name: for "Car/Wheel", a first "Car" without a "Wheel" does not end the
    // search, and the next "Car" is tried.
    if (GameObject* found = child->FindChild(relativePath.substr(slash + 1))) return found;
  }
  return nullptr;
}

Component* GameObject::GetOfClass(const TypeInfo& type) const {
  // Compares the address of the type record, so an object of a derived class does not match its
  // base.
  for (const auto& c : components_)
    if (&c->Type() == &type) return c.get();
  return nullptr;
}

Component& GameObject::AddComponent(const TypeInfo& type) {
  std::unique_ptr<Component> component = type.create();
  // Taken before the move, which leaves the pointer empty while the component stays at its
  // address.
  Component& c = *component;
  world_.AttachComponent(*this, std::move(component), type);
  return c;
}

}  // namespace ft
