#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/Handle.hpp"
#include "platform/HandleTable.hpp"
#include "platform/Math.hpp"

namespace ft {

class Engine;

// A small number for each class the world is searched by: its place in the worlds' lists of
// matching classes.
std::size_t NewClassQueryIndex();
template <class T>
std::size_t ClassQueryIndex() {
  static const std::size_t index = NewClassQueryIndex();
  return index;
}

// Owns every object and component, runs their lifecycle and removes them at the end of a frame.
// The persistent set (objects that survive scene loads) and the current scene live here alike.
class World {
 public:
  explicit World(Engine& engine);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The engine this world lives in: the components' way to time, input, the store and systems.
  Engine& GetEngine() const { return engine_; }

  // Creates an object that stays dormant until BringToLife (scene loads and copies stage first).
  GameObject& CreateStaged(std::string name, GameObject* parent);
  // Creates a live object at the root, active, and wakes nothing yet (tests and the view use it).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Marks a staged tree as an authored template: it is never woken, only copied.
  void MarkTemplate(GameObject& root);
  // Brings staged roots to life: awake and on-enable for every active object, in tree order.
  void BringToLife(const std::vector<GameObject*>& roots);
  // Forgets staged objects without running any hook (a rejected scene file).
  void DiscardStaged(const std::vector<GameObject*>& roots);

  // The object or component of a handle this world issued; null for another world's handle.
  GameObject* Resolve(Handle h) const {
    return h.world == identity_ ? ft::ResolveObject(h) : nullptr;
  }
  Component* ResolveComponent(Handle h) const {
    return h.world == identity_ ? ft::ResolveComponent(h) : nullptr;
  }

  // Copies an object tree with its components and field values, placed at a world position and
  // rotation at the root; references inside the tree point into the copy. Wakes the copy at once.
  GameObject& Copy(const GameObject& original, Vec3 position, Quat rotation);

  // Requests removal at the end of the frame (children go with their parent).
  void Remove(GameObject& object);
  // Runs removals requested so far: on-disable and destroy hooks, then the slots are freed.
  void FlushRemovals();
  // Removes every object of the current scene, keeping the persistent set.
  void ClearScene();
  // Moves a root object into the persistent set that survives scene loads.
  void MakePersistent(GameObject& object);

  // Starts every woken, enabled component not yet started, in start order.
  void RunStarts();

  // The live components in creation order (for the frame's update phases).
  const std::vector<Component*>& LiveComponents() const { return live_; }
  // The live components whose class overrides the hook, in creation order.
  const std::vector<Component*>& FixedUpdaters() const { return fixedUpdaters_; }
  const std::vector<Component*>& Updaters() const { return updaters_; }
  const std::vector<Component*>& LateUpdaters() const { return lateUpdaters_; }

  // Root objects: the scene's, the persistent set, templates and staged ones, by slot.
  std::vector<GameObject*> Roots() const { return RootList(); }
  // Object by path of names from a root ("Canvas/InfoBox"), among live objects.
  GameObject* FindPath(std::string_view path) const;
  // First component of type T on an object active in the hierarchy.
  template <class T>
  T* FindFirst() const;
  // Every component of type T on objects active in the hierarchy.
  template <class T>
  std::vector<T*> FindAll() const;
  std::size_t ObjectCount() const { return liveObjects_; }

  // The registered single instance of class T (a component whose one object lives for the whole
  // run: the ad manager, the music): the empty handle until one registers. Kept by each world,
  // so two engines side by side each have their own.
  template <class T>
  Handle& SingleInstance() {
    const std::size_t index = ClassQueryIndex<T>();
    if (index >= singleInstances_.size()) singleInstances_.resize(index + 1);
    return singleInstances_[index];
  }

  // Called by GameObject and Component.
  void AttachComponent(GameObject& object, std::unique_ptr<Component> component,
                       const TypeInfo& type);
  // Runs the hooks of decided activity changes in tree order; a change undone or redone by an
  // earlier hook is skipped (that hook's own call ran it).
  void RunActiveChanges(const std::vector<GameObject::ActiveChange>& changes);
  void OnEnabledChanged(Component& component, bool enabled);
  // An object was created, re-parented or freed: the roots are listed again when next asked.
  void OnHierarchyChanged() { rootsStale_ = true; }

 private:
  // The generation a slot takes when its occupant goes (0 stays the empty handle's).
  static std::uint32_t NextGeneration(std::uint32_t generation) {
    return generation == UINT32_MAX ? 1 : generation + 1;
  }
  // The roots, listed again after a change of the hierarchy: a scenario looks objects up by
  // path every frame, in scenes of thousands of objects and a few dozen roots.
  const std::vector<GameObject*>& RootList() const;
  // The classes with live components that are a T, by TypeInfo::id. A scene has a hundred
  // classes and a behaviour may search by one every frame: each class is asked once, and the
  // list kept until a class gets its first live component.
  template <class T>
  const std::vector<std::size_t>& ClassesOf() const;
  void OnActivated(GameObject& object);
  void OnDeactivated(GameObject& object);
  void WakeComponent(Component& component);
  void DestroyTree(GameObject& object);
  void FreeTree(GameObject& object);
  Handle NewComponentSlot(Component* component);
  // Shows the slot tables, moved or grown, in this world's place of the handle table.
  void PublishSlots();
  void AddLive(Component& component);
  void QueueStart(Component& component);

  Engine& engine_;
  std::uint32_t identity_ = 0;
  std::vector<ObjectSlot> objects_;
  std::vector<std::uint32_t> freeObjects_;
  std::vector<ComponentSlot> components_;
  std::vector<std::uint32_t> freeComponents_;
  std::vector<Component*> live_;
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  // The live components by TypeInfo::id, each in creation order, for finding by type.
  std::vector<std::vector<Component*>> liveByClass_;
  struct ClassQuery {
    std::uint64_t version = 0;
    std::vector<std::size_t> classes;
  };
  // By ClassQueryIndex; a list is good while its version is the world's.
  mutable std::vector<ClassQuery> classQueries_;
  // By ClassQueryIndex.
  std::vector<Handle> singleInstances_;
  std::uint64_t classesVersion_ = 1;
  std::uint64_t nextLiveOrder_ = 0;
  std::vector<Handle> pendingStarts_;
  std::vector<Handle> removals_;
  std::size_t liveObjects_ = 0;
  mutable std::vector<GameObject*> roots_;
  mutable bool rootsStale_ = true;
};

template <class T>
const std::vector<std::size_t>& World::ClassesOf() const {
  const std::size_t index = ClassQueryIndex<T>();
  if (index >= classQueries_.size()) classQueries_.resize(index + 1);
  ClassQuery& query = classQueries_[index];
  if (query.version == classesVersion_) return query.classes;
  query.classes.clear();
  for (std::size_t id = 0; id < liveByClass_.size(); ++id)
    if (!liveByClass_[id].empty() && ComponentCast<T>(liveByClass_[id].front()))
      query.classes.push_back(id);
  query.version = classesVersion_;
  return query.classes;
}

template <class T>
T* World::FindFirst() const {
  // The earliest created among each matching class's first found.
  T* first = nullptr;
  std::uint64_t firstOrder = 0;
  for (std::size_t id : ClassesOf<T>()) {
    for (Component* c : liveByClass_[id]) {
      if (!c->gameObject().ActiveInHierarchy() || c->gameObject().IsRemoving()) continue;
      if (!first || c->liveOrder_ < firstOrder) {
        first = ComponentCast<T>(c);
        firstOrder = c->liveOrder_;
      }
      break;
    }
  }
  return first;
}

template <class T>
std::vector<T*> World::FindAll() const {
  std::vector<T*> out;
  std::size_t classes = 0;
  for (std::size_t id : ClassesOf<T>()) {
    const std::vector<Component*>& ofClass = liveByClass_[id];
    if (ofClass.empty()) continue;
    ++classes;
    for (Component* c : ofClass)
      if (c->gameObject().ActiveInHierarchy() && !c->gameObject().IsRemoving())
        out.push_back(ComponentCast<T>(c));
  }
  // Several classes: back into creation order.
  if (classes > 1)
    std::sort(out.begin(), out.end(), [](const T* a, const T* b) {
      return static_cast<const Component*>(a)->liveOrder_ <
             static_cast<const Component*>(b)->liveOrder_;
    });
  return out;
}

}  // namespace ft
