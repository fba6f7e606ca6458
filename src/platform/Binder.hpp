#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/BoundOperation.hpp"
#include "platform/LoadContext.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/SoundClip.hpp"
#include "platform/TypeRegistry.hpp"

namespace ft {

// How a field of type F is read from a scene file and copied with its object.
// The primary template serves plain records that declare `static void Bind(Binder<R>&)`.
template <class F, class = void>
struct FieldTraits {
  static std::string Kind() { return "record"; }
  static void Read(F& value, const JsonValue& json, LoadContext& ctx);
  static void Copy(F& dst, const F& src, const CloneMap& map);
  static void Write(const F& value, nlohmann::json& out);
};

template <>
struct FieldTraits<std::int32_t> {
  static std::string Kind() { return "integer"; }
  static void Read(std::int32_t& v, const JsonValue& j, LoadContext& c) {
    v = json_read::Int(j, c);
  }
  static void Copy(std::int32_t& d, const std::int32_t& s, const CloneMap&) { d = s; }
  static void Write(const std::int32_t& v, nlohmann::json& out) { json_write::Int(out, v); }
};
template <>
struct FieldTraits<float> {
  static std::string Kind() { return "number"; }
  static void Read(float& v, const JsonValue& j, LoadContext& c) { v = json_read::Float(j, c); }
  static void Copy(float& d, const float& s, const CloneMap&) { d = s; }
  static void Write(const float& v, nlohmann::json& out) { json_write::Float(out, v); }
};
template <>
struct FieldTraits<bool> {
  static std::string Kind() { return "flag"; }
  static void Read(bool& v, const JsonValue& j, LoadContext& c) { v = json_read::Bool(j, c); }
  static void Copy(bool& d, const bool& s, const CloneMap&) { d = s; }
  static void Write(const bool& v, nlohmann::json& out) { json_write::Bool(out, v); }
};
template <>
struct FieldTraits<std::string> {
  static std::string Kind() { return "text"; }
  static void Read(std::string& v, const JsonValue& j, LoadContext& c) {
    v = json_read::String(j, c);
  }
  static void Copy(std::string& d, const std::string& s, const CloneMap&) { d = s; }
  static void Write(const std::string& v, nlohmann::json& out) { json_write::String(out, v); }
};
template <>
struct FieldTraits<SoundClip> {
  static std::string Kind() { return "sound clip name"; }
  static void Read(SoundClip& v, const JsonValue& j, LoadContext& c) {
    v.name = json_read::IsNull(j) ? std::string() : json_read::String(j, c);
  }
  static void Copy(SoundClip& d, const SoundClip& s, const CloneMap&) { d = s; }
  static void Write(const SoundClip& v, nlohmann::json& out) {
    if (v.name.empty())
      json_write::Null(out);
    else
      json_write::String(out, v.name);
  }
};
template <>
struct FieldTraits<Vec2> {
  static std::string Kind() { return "[x, y]"; }
  static void Read(Vec2& v, const JsonValue& j, LoadContext& c) {
    json_read::Floats(j, &v.x, 2, c);
  }
  static void Copy(Vec2& d, const Vec2& s, const CloneMap&) { d = s; }
  static void Write(const Vec2& v, nlohmann::json& out) { json_write::Floats(out, &v.x, 2); }
};
template <>
struct FieldTraits<Vec3> {
  static std::string Kind() { return "[x, y, z]"; }
  static void Read(Vec3& v, const JsonValue& j, LoadContext& c) {
    json_read::Floats(j, &v.x, 3, c);
  }
  static void Copy(Vec3& d, const Vec3& s, const CloneMap&) { d = s; }
  static void Write(const Vec3& v, nlohmann::json& out) { json_write::Floats(out, &v.x, 3); }
};
template <>
struct FieldTraits<glm::vec4> {
  static std::string Kind() { return "[r, g, b, a]"; }
  static void Read(glm::vec4& v, const JsonValue& j, LoadContext& c) {
    json_read::Floats(j, &v.x, 4, c);
  }
  static void Copy(glm::vec4& d, const glm::vec4& s, const CloneMap&) { d = s; }
  static void Write(const glm::vec4& v, nlohmann::json& out) { json_write::Floats(out, &v.x, 4); }
};
// Rotations are authored as Euler angles in degrees.
template <>
struct FieldTraits<Quat> {
  static std::string Kind() { return "[pitch, yaw, roll] in degrees"; }
  static void Read(Quat& v, const JsonValue& j, LoadContext& c) {
    Vec3 e{0.0f};
    json_read::Floats(j, &e.x, 3, c);
    v = EulerDegrees(e);
  }
  static void Copy(Quat& d, const Quat& s, const CloneMap&) { d = s; }
  static void Write(const Quat& v, nlohmann::json& out) {
    const Vec3 e = ToEulerDegrees(v);
    json_write::Floats(out, &e.x, 3);
  }
};

// Resolves an authored object reference; null stays empty, a dangling one rejects the file.
GameObject* ReadObjectReference(const JsonValue& j, LoadContext& c);
void WriteObjectReference(const GameObject* object, nlohmann::json& out);
// Writes the path of the object of a component, or null.
void WriteComponentReference(Handle component, nlohmann::json& out);
// First component of type T (or derived from it) on an object; defined in GameObject.hpp.
template <class T>
Handle FindComponentHandle(const GameObject& object);

template <>
struct FieldTraits<ObjectRef> {
  static std::string Kind() { return "object reference"; }
  static void Read(ObjectRef& v, const JsonValue& j, LoadContext& c) {
    v = ObjectRef(ReadObjectReference(j, c));
  }
  static void Copy(ObjectRef& d, const ObjectRef& s, const CloneMap& m) {
    d = ObjectRef(m.Object(s.GetHandle()));
  }
  static void Write(const ObjectRef& v, nlohmann::json& out) { WriteObjectReference(v.Get(), out); }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static std::string Kind() { return "reference to " + TypeRegistry::NameOf<T>(); }
  static void Read(Ref<T>& v, const JsonValue& j, LoadContext& c) {
    GameObject* object = ReadObjectReference(j, c);
    if (!object) {
      v = Ref<T>();
      return;
    }
    const Handle found = FindComponentHandle<T>(*object);
    if (found.IsNull()) c.Fail("the object has no " + TypeRegistry::NameOf<T>());
    v = Ref<T>(found);
  }
  static void Copy(Ref<T>& d, const Ref<T>& s, const CloneMap& m) {
    d = Ref<T>(m.Component(s.GetHandle()));
  }
  static void Write(const Ref<T>& v, nlohmann::json& out) {
    WriteComponentReference(v.GetHandle(), out);
  }
};

template <class E>
struct FieldTraits<std::vector<E>> {
  static std::string Kind() { return "list of " + FieldTraits<E>::Kind(); }
  static void Read(std::vector<E>& v, const JsonValue& j, LoadContext& c) {
    v.assign(json_read::ArraySize(j, c), E{});
    json_read::Elements(j, c, [&](std::size_t i, const JsonValue& element) {
      std::string segment = "[";
      segment += std::to_string(i);
      segment += ']';
      LoadScope scope(c, std::move(segment));
      FieldTraits<E>::Read(v[i], element, c);
    });
  }
  static void Copy(std::vector<E>& d, const std::vector<E>& s, const CloneMap& m) {
    d.assign(s.size(), E{});
    for (std::size_t i = 0; i < s.size(); ++i) FieldTraits<E>::Copy(d[i], s[i], m);
  }
  static void Write(const std::vector<E>& v, nlohmann::json& out) {
    json_write::EmptyList(out);
    for (const E& e : v) FieldTraits<E>::Write(e, json_write::Append(out));
  }
};

template <>
struct FieldTraits<BoundOperation> {
  static std::string Kind() { return "{target, component, operation, argument}"; }
  static void Read(BoundOperation& v, const JsonValue& j, LoadContext& c);
  static void Copy(BoundOperation& d, const BoundOperation& s, const CloneMap& m) {
    d = s;
    d.target = m.Component(s.target);
  }
  static void Write(const BoundOperation& v, nlohmann::json& out);
};

// A need declared on a field that names no object: a fault of the class's Bind, not of a scene.
[[noreturn]] void NotAReference(const std::string& type, const std::string& field);
// Rejects through c unless every child of object passes has (the field named it).
void CheckChildrenHave(const GameObject& object, const std::string& field,
                       const std::string& widget, LoadContext& c,
                       const std::function<bool(const GameObject&)>& has);
// Checks what a component or record of this type needs of the scene, once its fields are read.
void CheckNeeds(const TypeInfo& type, const void* owner, LoadContext& c);

// The object a reference names, or null.
inline GameObject* ReferencedObject(const ObjectRef& r) {
  return r.Get();
}
template <class T>
GameObject* ReferencedObject(const Ref<T>& r) {
  T* component = r.Get();
  return component ? &component->gameObject() : nullptr;
}

// What a field type holds (FieldShape), seen through lists.
template <class F>
struct FieldShapeOf {
  static constexpr bool kList = false;
  static constexpr FieldShape kShape = [] {
    if constexpr (requires(Binder<F> & b) { F::Bind(b); })
      return FieldShape::Record;
    else if constexpr (requires(const F& f) { ReferencedObject(f); })
      return FieldShape::Reference;
    else
      return FieldShape::Value;
  }();
  static std::vector<GameObject*> Objects(const F& f) {
    if constexpr (kShape == FieldShape::Reference)
      return {ReferencedObject(f)};
    else
      return {};
  }
};
template <class E>
struct FieldShapeOf<std::vector<E>> {
  static constexpr bool kList = true;
  static constexpr FieldShape kShape = FieldShapeOf<E>::kShape;
  static std::vector<GameObject*> Objects(const std::vector<E>& list) {
    std::vector<GameObject*> out;
    for (const E& e : list)
      for (GameObject* o : FieldShapeOf<E>::Objects(e)) out.push_back(o);
    return out;
  }
};
template <class F>
struct RecordOf {
  using Type = F;
};
template <class E>
struct RecordOf<std::vector<E>> {
  using Type = E;
};

// Declares a class's authored fields and public operations by name, and what the class needs
// of the scene: references that must be set, widgets on the children of a referenced object,
// components beside it on its object. The loader rejects a scene that does not provide them.
template <class T>
class Binder {
 public:
  explicit Binder(TypeInfo& info) : info_(info) {}

  // An authored field; the scene file names it exactly as here.
  template <class F, class C>
  Binder& Field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
    using Shape = FieldShapeOf<F>;
    FieldInfo field;
    field.name = std::move(name);
    field.kind = FieldTraits<F>::Kind();
    field.read = [member](void* owner, const JsonValue& j, LoadContext& c) {
      FieldTraits<F>::Read(Self(owner)->*member, j, c);
    };
    field.copy = [member](void* dst, const void* src, const CloneMap& m) {
      FieldTraits<F>::Copy(Self(dst)->*member, Self(src)->*member, m);
    };
    field.write = [member](const void* owner, nlohmann::json& out) {
      FieldTraits<F>::Write(Self(owner)->*member, out);
    };
    field.shape = Shape::kShape;
    field.list = Shape::kList;
    if constexpr (Shape::kShape == FieldShape::Record)
      field.record = &TypeRegistry::Of<typename RecordOf<F>::Type>();
    if constexpr (Shape::kShape == FieldShape::Reference)
      field.objects = [member](const void* owner) { return Shape::Objects(Self(owner)->*member); };
    info_.fields.push_back(std::move(field));
    return *this;
  }

  // The field declared last must name an object (every entry of a list must).
  Binder& Required() {
    FieldInfo& field = LastField();
    if (field.shape != FieldShape::Reference) NotAReference(TypeRegistry::NameOf<T>(), field.name);
    field.required = true;
    return *this;
  }

  // Each object the field declared last names carries a W.
  template <class W>
  Binder& Has() {
    const FieldInfo& field = LastField();
    if (field.shape != FieldShape::Reference) NotAReference(TypeRegistry::NameOf<T>(), field.name);
    Need([name = field.name, objects = field.objects](const T& self, LoadContext& c) {
      for (GameObject* object : objects(&self))
        if (object && FindComponentHandle<W>(*object).IsNull()) {
          LoadScope scope(c, name);
          c.Fail("the object named here has no " + TypeRegistry::NameOf<W>());
        }
    });
    return *this;
  }

  // Every child of each object the field declared last names carries a W.
  template <class W>
  Binder& EachChildHas() {
    const FieldInfo& field = LastField();
    if (field.shape != FieldShape::Reference) NotAReference(TypeRegistry::NameOf<T>(), field.name);
    Need([name = field.name, objects = field.objects](const T& self, LoadContext& c) {
      for (GameObject* object : objects(&self))
        if (object)
          CheckChildrenHave(*object, name, TypeRegistry::NameOf<W>(), c, [](const GameObject& o) {
            return !FindComponentHandle<W>(o).IsNull();
          });
    });
    return *this;
  }

  // The object that holds the component carries a W too.
  template <class W>
  Binder& NeedsBeside() {
    Need([](const T& self, LoadContext& c) {
      if (!self.template Get<W>())
        c.Fail("its object has no " + TypeRegistry::NameOf<W>() + ", which it needs beside it");
    });
    return *this;
  }

  // Any other need, checked once the fields are read; it rejects through c.Fail.
  Binder& Need(std::function<void(const T& self, LoadContext& c)> check) {
    info_.needs.push_back(
        [check = std::move(check)](const void* owner, LoadContext& c) { check(*Self(owner), c); });
    return *this;
  }

  // A public operation without argument.
  template <class C>
  Binder& Operation(std::string name, void (C::*fn)()) {
    info_.operations.push_back(OperationInfo{
        std::move(name), false, [fn](Component& self, int) { (static_cast<T&>(self).*fn)(); }});
    return *this;
  }
  // A public operation taking an integer.
  template <class C>
  Binder& Operation(std::string name, void (C::*fn)(int)) {
    info_.operations.push_back(OperationInfo{
        std::move(name), true,
        [fn](Component& self, int argument) { (static_cast<T&>(self).*fn)(argument); }});
    return *this;
  }
  // Start order within a start phase; lower starts first (default 0).
  Binder& StartOrder(int order) {
    info_.startOrder = order;
    return *this;
  }

 private:
  // Fields of components are reached through a Component*, those of records directly.
  static T* Self(void* owner) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(static_cast<Component*>(owner));
    else
      return static_cast<T*>(owner);
  }
  static const T* Self(const void* owner) { return Self(const_cast<void*>(owner)); }
  FieldInfo& LastField() {
    if (info_.fields.empty()) NotAReference(TypeRegistry::NameOf<T>(), "(no field yet)");
    return info_.fields.back();
  }
  TypeInfo& info_;
};

template <class F, class E>
void FieldTraits<F, E>::Read(F& value, const JsonValue& json, LoadContext& ctx) {
  const TypeInfo& info = TypeRegistry::Of<F>();
  json_read::Members(json, ctx, [&](std::string_view name, const JsonValue& member) {
    const FieldInfo* field = info.FindField(name);
    if (!field) ctx.Fail("unknown field \"" + std::string(name) + "\"");
    LoadScope scope(ctx, name);
    field->read(&value, member, ctx);
  });
  CheckNeeds(info, &value, ctx);
}

template <class F, class E>
void FieldTraits<F, E>::Write(const F& value, nlohmann::json& out) {
  json_write::EmptyObject(out);
  for (const FieldInfo& field : TypeRegistry::Of<F>().fields)
    field.write(&value, json_write::Member(out, field.name));
}

template <class F, class E>
void FieldTraits<F, E>::Copy(F& dst, const F& src, const CloneMap& map) {
  for (const FieldInfo& field : TypeRegistry::Of<F>().fields) field.copy(&dst, &src, map);
}

// True unless T takes the hook unchanged from Component. A hook redeclared out of reach (private)
// counts as overridden.
#define FT_OVERRIDES_HOOK(T, Hook)                                       \
  [] {                                                                   \
    if constexpr (requires { &T::Hook; })                                \
      return !std::is_same_v<decltype(&T::Hook), void (Component::*)()>; \
    else                                                                 \
      return true;                                                       \
  }()

template <class T>
bool TypeRegistry::RegisterComponent(std::string name) {
  if (Slot<T>()) return true;
  TypeInfo& info = Instance().Add(std::move(name));
  Slot<T>() = &info;
  info.create = [] { return std::unique_ptr<Component>(new T()); };
  info.hasFixedUpdate = FT_OVERRIDES_HOOK(T, FixedUpdate);
  info.hasUpdate = FT_OVERRIDES_HOOK(T, Update);
  info.hasLateUpdate = FT_OVERRIDES_HOOK(T, LateUpdate);
  Binder<T> binder(info);
  T::Bind(binder);
  return true;
}
#undef FT_OVERRIDES_HOOK

template <class T>
const TypeInfo& TypeRegistry::Record(std::string name) {
  if (TypeInfo* existing = Slot<T>()) return *existing;
  TypeInfo& info = Instance().Add(std::move(name));
  Slot<T>() = &info;
  Binder<T> binder(info);
  T::Bind(binder);
  return info;
}

}  // namespace ft

// Registers a component class under its own name; put it in the class's source file.
// The class declares `static void Bind(Binder<Class>& b)` listing its fields and operations.
#define FT_REGISTER_COMPONENT(Class) \
  static const bool ft_registered_##Class = ::ft::TypeRegistry::RegisterComponent<Class>(#Class)
