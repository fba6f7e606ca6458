#pragma once
#include <cstdint>
#include <string_view>

#include "platform/Handle.hpp"
#include "platform/Ref.hpp"
#include "platform/Sequence.hpp"

namespace ft {

class Collider;
class Engine;
class GameObject;
class Transform;
class World;
struct TypeInfo;

// Base of every component: a piece of behaviour or state on a scene object. The engine calls
// the virtual hooks; a component overrides the ones it needs.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const TypeInfo& Type() const { return *type_; }
  Handle GetHandle() const { return handle_; }
  // The world of this component's object, and its engine (time, input, the store, systems).
  World& GetWorld() const;
  Engine& GetEngine() const;

  bool IsEnabled() const { return enabled_; }
  // Enables or disables the component, running OnEnable / OnDisable while its object is active.
  void SetEnabled(bool enabled);
  // True while the object is active in the hierarchy, the component enabled and not removed.
  bool IsActiveAndEnabled() const;
  // True once Start has run.
  bool Started() const { return started_; }

  // Component of type T on the same object, or null.
  template <class T>
  T* Get() const;

  // Runs the named public operation of this component after a delay in seconds of game time.
  void Invoke(std::string_view operation, float delaySeconds);
  // Starts a timed sequence owned by this component; it runs now up to its first wait.
  void StartSequence(Sequence sequence);

  // Engine hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 private:
  friend class World;
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  Handle handle_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;     // waiting in the world's start queue
  std::uint64_t liveOrder_ = 0;  // place in the world's creation order once live
};

}  // namespace ft

#include "platform/GameObject.hpp"

namespace ft {
template <class T>
T* Component::Get() const {
  return owner_->Get<T>();
}

// Inline: behaviours ask them every frame.
inline Transform& Component::transform() const {
  return owner_->transform();
}
inline World& Component::GetWorld() const {
  return owner_->GetWorld();
}
inline Engine& Component::GetEngine() const {
  return owner_->GetEngine();
}

// Inline: the frame's update loops ask it of every component.
inline bool Component::IsActiveAndEnabled() const {
  return enabled_ && owner_->ActiveInHierarchy() && !owner_->IsRemoving();
}
}  // namespace ft
