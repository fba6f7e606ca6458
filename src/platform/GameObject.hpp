#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Handle.hpp"
#include "platform/Ref.hpp"
#include "platform/Transform.hpp"

namespace ft {

class Component;
class Engine;
class World;
struct TypeInfo;

// A scene object: name, tag, active flag, place in the hierarchy, transform and components.
class GameObject {
 public:
  GameObject(World& world, Handle handle, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  std::string tag = "Untagged";

  Handle GetHandle() const { return handle_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& GetWorld() const { return world_; }
  // The engine of this object's world.
  Engine& GetEngine() const { return engine_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Activates or deactivates the object; waking, enabling and disabling run inside the call.
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  GameObject* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  // Child i in authored order, or null past the end.
  GameObject* Child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  const std::vector<GameObject*>& Children() const { return children_; }
  // Re-parents the object, keeping its local values (world placement follows the new parent).
  void SetParent(GameObject* parent);
  // Path of names from the root, "Canvas/InfoBox/Text".
  std::string Path() const;
  // Descendant by a relative path of names, or null.
  GameObject* FindChild(std::string_view relativePath) const;

  // True once removal was requested; loops skip such objects until the end of the frame.
  bool IsRemoving() const { return removing_; }
  // True for an authored template (never awake, only copied).
  bool IsTemplate() const { return template_; }
  // Number of times the object has gone inactive in the hierarchy; sequences started before
  // the latest deactivation stop.
  std::uint32_t DeactivationCount() const { return deactivations_; }

  // First component of type T on this object, or null.
  template <class T>
  T* Get() const;
  // First component of type T on this object or its descendants (depth first).
  template <class T>
  T* GetInChildren(bool includeInactive = false) const;
  // First component of type T on this object or the nearest of its ancestors, or null.
  template <class T>
  T* GetInParent() const;
  // Every component of type T on this object.
  template <class T>
  std::vector<T*> GetAll() const;
  // Adds a component; it wakes at once if the object is active.
  template <class T>
  T& Add();
  Component& AddComponent(const TypeInfo& type);
  // First component of exactly the registered class `type` (as scene files and bindings name
  // classes), or null.
  Component* GetOfClass(const TypeInfo& type) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class World;
  // A change of active-in-hierarchy decided for an object, its hooks still to run.
  struct ActiveChange {
    GameObject* object = nullptr;
    bool active = false;
    std::uint32_t deactivations = 0;
  };
  void PropagateActive(bool parentActive);
  // Sets the flags of this object and its descendants first, so that hooks see the whole tree
  // in its new state (an awake that looks in its children finds them active).
  void CollectActiveChanges(bool parentActive, std::vector<ActiveChange>& changes);

  World& world_;
  Engine& engine_;  // the world's, kept here for the behaviours that ask every frame
  Handle handle_;
  GameObject* parent_ = nullptr;
  Transform transform_{*this, parent_};
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true when the world brings the object to life
  bool live_ = false;               // created by a finished load or copy, not staged
  bool template_ = false;
  bool removing_ = false;
  bool persistent_ = false;
  std::uint32_t deactivations_ = 0;
};

}  // namespace ft

#include "platform/Binder.hpp"
#include "platform/Component.hpp"
#include "platform/ComponentCast.hpp"

namespace ft {

template <class T>
T* GameObject::Get() const {
  for (const auto& c : components_)
    if (T* t = ComponentCast<T>(c.get())) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (T* t = Get<T>()) return t;
  for (GameObject* child : children_)
    if (T* t = child->GetInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetInParent() const {
  for (const GameObject* o = this; o; o = o->Parent())
    if (T* t = o->Get<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetAll() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T& GameObject::Add() {
  return static_cast<T&>(AddComponent(TypeRegistry::Of<T>()));
}

template <class T>
Handle FindComponentHandle(const GameObject& object) {
  const T* found = object.Get<T>();
  return found ? found->GetHandle() : Handle{};
}

template <class T>
Ref<T>::Ref(const T* component) : handle_(component ? component->GetHandle() : Handle{}) {}

}  // namespace ft
