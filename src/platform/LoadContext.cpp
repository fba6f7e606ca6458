#include "platform/LoadContext.hpp"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/Binder.hpp"
#include "platform/GameObject.hpp"

namespace ft {

namespace json_read {

namespace {
std::string KindOf(const nlohmann::json& v) {
  return v.type_name();
}
}  // namespace

bool IsNull(const nlohmann::json& v) {
  return v.is_null();
}

std::int32_t Int(const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_number_integer()) ctx.Fail("expected an integer, found " + KindOf(v));
  const auto n = v.get<std::int64_t>();
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
    ctx.Fail("integer " + std::to_string(n) + " is outside the 32-bit range");
  return static_cast<std::int32_t>(n);
}

float Float(const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_number()) ctx.Fail("expected a number, found " + KindOf(v));
  return v.get<float>();
}

bool Bool(const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_boolean()) ctx.Fail("expected true or false, found " + KindOf(v));
  return v.get<bool>();
}

std::string String(const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_string()) ctx.Fail("expected text, found " + KindOf(v));
  return v.get<std::string>();
}

void Floats(const nlohmann::json& v, float* out, std::size_t n, LoadContext& ctx) {
  if (!v.is_array() || v.size() != n)
    ctx.Fail("expected an array of " + std::to_string(n) + " numbers");
  for (std::size_t i = 0; i < n; ++i) {
    if (!v[i].is_number()) ctx.Fail("expected an array of " + std::to_string(n) + " numbers");
    out[i] = v[i].get<float>();
  }
}

std::size_t ArraySize(const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_array()) ctx.Fail("expected a list, found " + KindOf(v));
  return v.size();
}

const nlohmann::json& At(const nlohmann::json& v, std::size_t i) {
  return v[i];
}

void Members(const nlohmann::json& v, LoadContext& ctx,
             const std::function<void(const std::string&, const nlohmann::json&)>& visit) {
  if (!v.is_object()) ctx.Fail("expected an object, found " + KindOf(v));
  for (auto it = v.begin(); it != v.end(); ++it) visit(it.key(), it.value());
}

const nlohmann::json* Member(const nlohmann::json& v, std::string_view name) {
  if (!v.is_object()) return nullptr;
  auto it = v.find(name);
  return it == v.end() ? nullptr : &*it;
}

}  // namespace json_read

namespace json_write {

void Null(nlohmann::json& out) {
  out = nullptr;
}
void Int(nlohmann::json& out, std::int32_t v) {
  out = v;
}
void Float(nlohmann::json& out, float v) {
  out = v;
}
void Bool(nlohmann::json& out, bool v) {
  out = v;
}
void String(nlohmann::json& out, const std::string& v) {
  out = v;
}
void Floats(nlohmann::json& out, const float* v, std::size_t n) {
  out = nlohmann::json::array();
  for (std::size_t i = 0; i < n; ++i) out.push_back(v[i]);
}
void EmptyList(nlohmann::json& out) {
  out = nlohmann::json::array();
}
void EmptyObject(nlohmann::json& out) {
  out = nlohmann::json::object();
}
nlohmann::json& Append(nlohmann::json& out) {
  out.push_back(nullptr);
  return out.back();
}
nlohmann::json& Member(nlohmann::json& out, const std::string& name) {
  return out[name];
}

}  // namespace json_write

// References are written as the path of the object they name, which a scene file may use too.
void WriteObjectReference(const GameObject* object, nlohmann::json& out) {
  if (object)
    json_write::String(out, object->Path());
  else
    json_write::Null(out);
}

void WriteComponentReference(Handle component, nlohmann::json& out) {
  const Component* target = ResolveComponent(component);
  WriteObjectReference(target ? &target->gameObject() : nullptr, out);
}

void FieldTraits<BoundOperation>::Write(const BoundOperation& v, nlohmann::json& out) {
  json_write::EmptyObject(out);
  const Component* target = ResolveComponent(v.target);
  WriteObjectReference(target ? &target->gameObject() : nullptr, json_write::Member(out, "target"));
  if (target) json_write::String(json_write::Member(out, "component"), target->Type().name);
  if (v.operation) {
    json_write::String(json_write::Member(out, "operation"), v.operation->name);
    if (v.operation->takesInteger) json_write::Int(json_write::Member(out, "argument"), v.argument);
  }
}

void NotAReference(const std::string& type, const std::string& field) {
  std::fprintf(stderr, "%s: a scene need is declared on field \"%s\", which names no object\n",
               type.c_str(), field.c_str());
  std::abort();
}

void CheckChildrenHave(const GameObject& object, const std::string& field,
                       const std::string& widget, LoadContext& c,
                       const std::function<bool(const GameObject&)>& has) {
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const GameObject& child = *object.Child(i);
    if (has(child)) continue;
    LoadScope scope(c, field);
    c.Fail("child " + std::to_string(i) + " (" + child.name + ") of \"" + object.Path() +
           "\" has no " + widget + ", which every child there needs");
  }
}

void CheckNeeds(const TypeInfo& type, const void* owner, LoadContext& c) {
  for (const FieldInfo& field : type.fields) {
    if (!field.required) continue;
    const std::vector<GameObject*> objects = field.objects(owner);
    if (!field.list && (objects.empty() || !objects[0])) {
      LoadScope scope(c, field.name);
      c.Fail(type.name + " needs \"" + field.name + "\" set (" + field.kind + ")");
    }
    for (std::size_t i = 0; field.list && i < objects.size(); ++i)
      if (!objects[i]) {
        LoadScope scope(c, field.name + "/[" + std::to_string(i) + "]");
        c.Fail(type.name + " needs every entry of \"" + field.name + "\" set (" + field.kind + ")");
      }
  }
  for (const NeedCheck& need : type.needs) need(owner, c);
}

GameObject* ReadObjectReference(const nlohmann::json& j, LoadContext& c) {
  if (j.is_null()) return nullptr;
  const std::string reference = json_read::String(j, c);
  GameObject* object = c.FindObject(reference);
  if (!object) c.Fail("no object \"" + reference + "\" in the scene");
  return object;
}

void FieldTraits<BoundOperation>::Read(BoundOperation& v, const nlohmann::json& j, LoadContext& c) {
  const nlohmann::json* target = json_read::Member(j, "target");
  const nlohmann::json* component = json_read::Member(j, "component");
  const nlohmann::json* operation = json_read::Member(j, "operation");
  if (!target || !component || !operation)
    c.Fail("a binding needs \"target\", \"component\" and \"operation\"");
  json_read::Members(j, c, [&](const std::string& key, const nlohmann::json&) {
    if (key != "target" && key != "component" && key != "operation" && key != "argument")
      c.Fail("unknown key \"" + key + "\" in a binding");
  });
  GameObject* object = ReadObjectReference(*target, c);
  if (!object) c.Fail("a binding needs a target object");
  const std::string typeName = json_read::String(*component, c);
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  if (!type) c.Fail("unknown component \"" + typeName + "\"");
  Component* found = nullptr;
  for (const auto& comp : object->Components())
    if (&comp->Type() == type) found = comp.get();
  if (!found) c.Fail("object \"" + object->Path() + "\" has no " + typeName);
  const std::string opName = json_read::String(*operation, c);
  const OperationInfo* op = type->FindOperation(opName);
  if (!op) c.Fail(typeName + " has no operation \"" + opName + "\"");
  v.target = found->GetHandle();
  v.operation = op;
  v.argument = 0;
  if (const nlohmann::json* argument = json_read::Member(j, "argument")) {
    if (!op->takesInteger) c.Fail(typeName + "." + opName + " takes no argument");
    v.argument = json_read::Int(*argument, c);
  } else if (op->takesInteger) {
    c.Fail(typeName + "." + opName + " needs an integer \"argument\"");
  }
}

}  // namespace ft
