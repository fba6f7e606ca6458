#pragma once
#include "platform/Handle.hpp"
#include "platform/HandleTable.hpp"

namespace ft {

// A reference to a scene object that reads empty once the object is removed.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const GameObject* object);  // NOLINT: references are made from objects freely
  explicit ObjectRef(Handle handle) : handle_(handle) {}

  GameObject* Get() const { return ResolveObject(handle_); }
  GameObject* operator->() const { return Get(); }
  GameObject& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  Handle GetHandle() const { return handle_; }
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.handle_ == b.handle_; }

 private:
  Handle handle_;
};

// A reference to a component of type T that reads empty once its object is removed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(const T* component);  // NOLINT: references are made from components freely
  explicit Ref(Handle handle) : handle_(handle) {}

  T* Get() const { return static_cast<T*>(ResolveComponent(handle_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  Handle GetHandle() const { return handle_; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }

 private:
  Handle handle_;
};

}  // namespace ft
