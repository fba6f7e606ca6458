#include "platform/World.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace ft {

std::array<HandlePlace, kWorldPlaces> handlePlaces;

namespace {
std::uint32_t TakeWorldPlace(World& world) {
  for (std::uint32_t i = 0; i < kWorldPlaces; ++i) {
    HandlePlace& place = handlePlaces[i];
    if (place.world) continue;
    place.world = &world;
    // The count starts at 1, so 0 (the empty handle's) is never an identity, and after its
    // last value comes round to 1 again.
    constexpr std::uint32_t kMaxCount = UINT32_MAX / kWorldPlaces;
    const std::uint32_t count = place.identity / kWorldPlaces % kMaxCount + 1;
    place.identity = count * kWorldPlaces + i;
    return place.identity;
  }
  std::fprintf(stderr, "more than %u worlds at once\n", kWorldPlaces);
  std::abort();
}

// For visits that leave the hierarchy as it is.
void ForEachInTree(GameObject& root, const auto& visit) {
  visit(root);
  for (GameObject* child : root.Children()) ForEachInTree(*child, visit);
}

// For visits that run hooks, which may move or add objects: each object's children as they
// were when it was visited.
void ForEachInChangingTree(GameObject& root, const auto& visit) {
  visit(root);
  const std::vector<GameObject*> children = root.Children();
  for (GameObject* child : children) ForEachInChangingTree(*child, visit);
}
}  // namespace

std::size_t NewClassQueryIndex() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

World::World(Engine& engine) : engine_(engine), identity_(TakeWorldPlace(*this)) {}

World::~World() {
  // The place keeps the identity, so the next world there counts on from it.
  HandlePlace& place = handlePlaces[identity_ % kWorldPlaces];
  place = HandlePlace{place.identity};
  // Objects go without hooks: the engine is shutting down.
  for (auto& slot : objects_)
    if (slot.object && !slot.object->Parent()) slot.object.reset();
}

GameObject& World::CreateStaged(std::string name, GameObject* parent) {
  std::uint32_t index = 0;
  if (!freeObjects_.empty()) {
    index = freeObjects_.back();
    freeObjects_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(objects_.size());
    objects_.emplace_back();
    PublishSlots();
  }
  ObjectSlot& slot = objects_[index];
  slot.object = std::make_unique<GameObject>(*this, Handle{index, slot.generation, identity_},
                                             std::move(name));
  GameObject& object = *slot.object;
  if (parent) object.SetParent(parent);
  ++liveObjects_;
  OnHierarchyChanged();
  return object;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  GameObject& object = CreateStaged(std::move(name), parent);
  if (!parent || parent->live_) BringToLife({&object});
  return object;
}

void World::MarkTemplate(GameObject& root) {
  ForEachInTree(root, [](GameObject& o) { o.template_ = true; });
}

void World::BringToLife(const std::vector<GameObject*>& roots) {
  for (GameObject* root : roots) {
    ForEachInTree(*root, [&](GameObject& o) {
      o.live_ = true;
      for (auto& c : o.components_) AddLive(*c);
    });
  }
  // Every root's flags are set before the first awake, so an awake finds any object of the
  // scene by type.
  std::vector<GameObject::ActiveChange> changes;
  for (GameObject* root : roots) {
    const bool parentActive = !root->parent_ || root->parent_->ActiveInHierarchy();
    root->CollectActiveChanges(parentActive, changes);
  }
  RunActiveChanges(changes);
}

void World::RunActiveChanges(const std::vector<GameObject::ActiveChange>& changes) {
  for (const GameObject::ActiveChange& change : changes) {
    GameObject& o = *change.object;
    if (o.activeInHierarchy_ != change.active || o.deactivations_ != change.deactivations) continue;
    if (change.active)
      OnActivated(o);
    else
      OnDeactivated(o);
  }
}

void World::DiscardStaged(const std::vector<GameObject*>& roots) {
  for (GameObject* root : roots) {
    if (GameObject* parent = root->parent_) std::erase(parent->children_, root);
    root->parent_ = nullptr;
    FreeTree(*root);
  }
}

Handle World::NewComponentSlot(Component* component) {
  std::uint32_t index = 0;
  if (!freeComponents_.empty()) {
    index = freeComponents_.back();
    freeComponents_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(components_.size());
    components_.emplace_back();
    PublishSlots();
  }
  components_[index].component = component;
  return Handle{index, components_[index].generation, identity_};
}

void World::PublishSlots() {
  HandlePlace& place = handlePlaces[identity_ % kWorldPlaces];
  place.objects = objects_.data();
  place.objectCount = static_cast<std::uint32_t>(objects_.size());
  place.components = components_.data();
  place.componentCount = static_cast<std::uint32_t>(components_.size());
}

void World::AddLive(Component& c) {
  live_.push_back(&c);
  c.liveOrder_ = nextLiveOrder_++;
  const std::size_t id = c.Type().id;
  if (id >= liveByClass_.size()) liveByClass_.resize(id + 1);
  // A class back among the live ones may be one a search did not ask about.
  if (liveByClass_[id].empty()) ++classesVersion_;
  liveByClass_[id].push_back(&c);
  if (c.Type().hasFixedUpdate) fixedUpdaters_.push_back(&c);
  if (c.Type().hasUpdate) updaters_.push_back(&c);
  if (c.Type().hasLateUpdate) lateUpdaters_.push_back(&c);
}

void World::AttachComponent(GameObject& object, std::unique_ptr<Component> component,
                            const TypeInfo& type) {
  Component& c = *component;
  c.owner_ = &object;
  c.type_ = &type;
  c.handle_ = NewComponentSlot(&c);
  object.components_.push_back(std::move(component));
  if (!object.live_) return;
  AddLive(c);
  if (object.ActiveInHierarchy()) WakeComponent(c);
}

GameObject& World::Copy(const GameObject& original, Vec3 position, Quat rotation) {
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  auto cloneTree = [&](auto& self, const GameObject& from, GameObject* parent) -> GameObject& {
    GameObject& to = CreateStaged(from.name, parent);
    to.tag = from.tag;
    to.activeSelf_ = from.activeSelf_;
    to.transform_.SetLocalPosition(from.transform_.LocalPosition());
    to.transform_.SetLocalRotation(from.transform_.LocalRotation());
    to.transform_.SetLocalScale(from.transform_.LocalScale());
    map.AddObject(from.GetHandle(), to.GetHandle());
    for (const auto& c : from.components_) {
      Component& copy = to.AddComponent(c->Type());
      copy.enabled_ = c->enabled_;
      map.AddComponent(c->GetHandle(), copy.GetHandle());
      pairs.emplace_back(c.get(), &copy);
    }
    for (GameObject* child : from.children_) self(self, *child, &to);
    return to;
  };
  GameObject& root = cloneTree(cloneTree, original, nullptr);
  for (auto [from, to] : pairs)
    for (const FieldInfo& field : from->Type().fields)
      field.copy(static_cast<void*>(to), static_cast<const void*>(from), map);
  root.transform_.SetLocalPosition(position);
  root.transform_.SetLocalRotation(rotation);
  BringToLife({&root});
  return root;
}

void World::Remove(GameObject& object) {
  if (object.removing_) return;
  ForEachInTree(object, [](GameObject& o) { o.removing_ = true; });
  removals_.push_back(object.GetHandle());
}

void World::FlushRemovals() {
  while (!removals_.empty()) {
    std::vector<Handle> batch;
    batch.swap(removals_);
    std::vector<GameObject*> roots;
    for (Handle h : batch)
      if (GameObject* o = Resolve(h)) {
        // A child removed with its parent goes with the parent's tree.
        bool underRemovedParent = false;
        for (GameObject* p = o->parent_; p; p = p->parent_)
          if (std::find(batch.begin(), batch.end(), p->GetHandle()) != batch.end())
            underRemovedParent = true;
        if (!underRemovedParent) roots.push_back(o);
      }
    for (GameObject* root : roots) DestroyTree(*root);
    const auto removed = [](Component* c) { return c->gameObject().removing_; };
    std::erase_if(live_, removed);
    std::erase_if(fixedUpdaters_, removed);
    std::erase_if(updaters_, removed);
    std::erase_if(lateUpdaters_, removed);
    for (std::vector<Component*>& ofClass : liveByClass_) std::erase_if(ofClass, removed);
    for (GameObject* root : roots) {
      if (GameObject* parent = root->parent_) std::erase(parent->children_, root);
      root->parent_ = nullptr;
      FreeTree(*root);
    }
  }
}

void World::DestroyTree(GameObject& object) {
  ForEachInChangingTree(object, [](GameObject& o) {
    // Children attached after the removal was requested go with the tree too.
    o.removing_ = true;
    for (auto& c : o.components_) {
      if (!c->awoken_) continue;
      if (o.activeInHierarchy_ && c->enabled_) c->OnDisable();
      c->OnDestroy();
    }
  });
}

void World::FreeTree(GameObject& object) {
  std::vector<GameObject*> all;
  ForEachInTree(object, [&](GameObject& o) { all.push_back(&o); });
  for (GameObject* o : all) {
    for (auto& c : o->components_) {
      ComponentSlot& slot = components_[c->handle_.slot];
      slot.component = nullptr;
      slot.generation = NextGeneration(slot.generation);
      freeComponents_.push_back(c->handle_.slot);
    }
  }
  // Children are owned by their slots too; free them leaves first.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    GameObject* o = *it;
    const Handle h = o->GetHandle();
    o->children_.clear();
    ObjectSlot& slot = objects_[h.slot];
    slot.generation = NextGeneration(slot.generation);
    slot.object.reset();
    freeObjects_.push_back(h.slot);
    --liveObjects_;
  }
  OnHierarchyChanged();
}

void World::ClearScene() {
  // Objects staged for the incoming scene are neither live nor templates yet: they stay.
  for (GameObject* root : Roots())
    if (!root->persistent_ && (root->live_ || root->template_)) Remove(*root);
  FlushRemovals();
}

void World::MakePersistent(GameObject& object) {
  // Only a root survives on its own; a child is lifted out of its parent first (and wakes or
  // sleeps with its own flag from then on).
  object.SetParent(nullptr);
  object.persistent_ = true;
}

void World::OnActivated(GameObject& object) {
  // By index over the components present now: an awake may add one to its own object, which
  // grows the list and wakes as it is attached.
  const std::size_t count = object.components_.size();
  for (std::size_t i = 0; i < count; ++i) WakeComponent(*object.components_[i]);
}

void World::WakeComponent(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  if (c.enabled_ && c.gameObject().ActiveInHierarchy()) {
    c.OnEnable();
    QueueStart(c);
  }
}

void World::OnDeactivated(GameObject& object) {
  for (auto& c : object.components_)
    if (c->awoken_ && c->enabled_) c->OnDisable();
}

void World::OnEnabledChanged(Component& c, bool enabled) {
  if (!c.owner_->live_ || !c.owner_->ActiveInHierarchy() || !c.awoken_) return;
  if (enabled) {
    c.OnEnable();
    QueueStart(c);
  } else {
    c.OnDisable();
  }
}

void World::QueueStart(Component& c) {
  // Queued once however often it is enabled before its start phase comes.
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingStarts_.push_back(c.handle_);
}

void World::RunStarts() {
  std::vector<Handle> due;
  due.swap(pendingStarts_);
  std::vector<Component*> ready;
  ready.reserve(due.size());
  for (Handle h : due) {
    Component* c = ResolveComponent(h);
    if (!c) continue;
    c->startQueued_ = false;
    if (!c->started_ && c->IsActiveAndEnabled()) ready.push_back(c);
  }
  std::stable_sort(ready.begin(), ready.end(), [](Component* a, Component* b) {
    return a->Type().startOrder < b->Type().startOrder;
  });
  for (Component* c : ready) {
    if (c->started_ || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
}

const std::vector<GameObject*>& World::RootList() const {
  if (!rootsStale_) return roots_;
  roots_.clear();
  for (const auto& slot : objects_)
    if (slot.object && !slot.object->parent_) roots_.push_back(slot.object.get());
  rootsStale_ = false;
  return roots_;
}

GameObject* World::FindPath(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (GameObject* root : RootList()) {
    if (root->name != head || root->removing_ || !root->live_) continue;
    if (slash == std::string_view::npos) return root;
    if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace ft

namespace ft {
ObjectRef::ObjectRef(const GameObject* object) : handle_(object ? object->GetHandle() : Handle{}) {}
}  // namespace ft
