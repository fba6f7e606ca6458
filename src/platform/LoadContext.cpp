/*
 * Converts between authored JSON and the values of components, and checks that what a component
 * needs from its scene is there. The json_read functions either return a value of the wanted kind
 * or call Fail, which does not return, so code after a check can rely on it. The json_write
 * functions fill a node the caller already holds. On top of these, references are written as
 * object paths and looked up through the load context, and bindings are resolved against the type
 * registry.
 */
#include "platform/LoadContext.hpp"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include <simdjson.h>
#include <nlohmann/json.hpp>

#include "platform/Binder.hpp"
#include "platform/GameObject.hpp"

namespace ft {

namespace json_read {

namespace {

using simdjson::dom::element_type;

// The kind of a value as messages name it.
std::string KindOf(const JsonValue& v) {
  switch (v.type()) {
    case element_type::ARRAY:
      return "array";
    case element_type::OBJECT:
      return "object";
    case element_type::STRING:
      return "string";
    case element_type::BOOL:
      return "boolean";
    case element_type::NULL_VALUE:
      return "null";
    // Signed, unsigned and floating values are all called a number.
    default:
      return "number";
  }
}

}  // namespace

bool IsNull(const JsonValue& v) {
  return v.is_null();
}

std::int32_t Int(const JsonValue& v, LoadContext& ctx) {
  // The parser uses the unsigned type only for integers too large for a signed 64-bit one, so
  // these get the range message instead of a complaint about the kind. 3000000000 still fits the
  // signed type and is caught by the range test below, while 1.0 is a floating value and is
  // refused as no integer.
  if (v.type() == element_type::UINT64)
    ctx.Fail("integer " + std::to_string(std::uint64_t(v.get_uint64().value_unsafe())) +
             " is outside the 32-bit range");
  if (v.type() != element_type::INT64) ctx.Fail("expected an integer, found " + KindOf(v));
  const std::int64_t n = v.get_int64().value_unsafe();
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
    ctx.Fail("integer " + std::to_string(n) + " is outside the 32-bit range");
  return static_cast<std::int32_t>(n);
}

float Float(const JsonValue& v, LoadContext& ctx) {
  double d = 0;
  // Integers are accepted too and converted. The call yields an error code, so a true result means
  // the value is no number.
  if (v.get_double().get(d)) ctx.Fail("expected a number, found " + KindOf(v));
  return static_cast<float>(d);
}

bool Bool(const JsonValue& v, LoadContext& ctx) {
  bool b = false;
  if (v.get_bool().get(b)) ctx.Fail("expected true or false, found " + KindOf(v));
  return b;
}

std::string String(const JsonValue& v, LoadContext& ctx) {
  std::string_view text;
  if (v.get_string().get(text)) ctx.Fail("expected text, found " + KindOf(v));
  return std::string(text);
}

void Floats(const JsonValue& v, float* out, std::size_t n, LoadContext& ctx) {
  simdjson::dom::array list;
  // The size is looked at only once the value is known to be an array; both mistakes share one
  // message.
  if (v.get_array().get(list) || list.size() != n)
    ctx.Fail("expected an array of " + std::to_string(n) + " numbers");
  for (const JsonValue e : list) {
    double d = 0;
    if (e.get_double().get(d)) ctx.Fail("expected an array of " + std::to_string(n) + " numbers");
    *out++ = static_cast<float>(d);
  }
}

std::size_t ArraySize(const JsonValue& v, LoadContext& ctx) {
  simdjson::dom::array list;
  if (v.get_array().get(list)) ctx.Fail("expected a list, found " + KindOf(v));
  return list.size();
}

void Elements(const JsonValue& v, LoadContext& ctx,
              const std::function<void(std::size_t, const JsonValue&)>& visit) {
  simdjson::dom::array list;
  if (v.get_array().get(list)) ctx.Fail("expected a list, found " + KindOf(v));
  std::size_t i = 0;
  for (const JsonValue e : list) visit(i++, e);
}

void Members(const JsonValue& v, LoadContext& ctx,
             const std::function<void(std::string_view, const JsonValue&)>& visit) {
  simdjson::dom::object members;
  if (v.get_object().get(members)) ctx.Fail("expected an object, found " + KindOf(v));
  for (const simdjson::dom::key_value_pair m : members) visit(m.key, m.value);
}

// The only reader here that reports a mismatch by its result instead of failing the file, which
// suits optional members. A member authored as null is present and gives true.
bool Member(const JsonValue& v, std::string_view name, JsonValue& out) {
  simdjson::dom::object members;
  return !v.get_object().get(members) && !members.at_key(name).get(out);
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
  // Starting from an empty array drops any earlier value and makes n of 0 write an empty list
  // instead of null.
  out = nlohmann::json::array();
  for (std::size_t i = 0; i < n; ++i) out.push_back(v[i]);
}
void EmptyList(nlohmann::json& out) {
  out = nlohmann::json::array();
}
void EmptyObject(nlohmann::json& out) {
  out = nlohmann::json::object();
}
// The new element starts as null for the caller to fill. Adding another element may move the
// list's storage, so finish with the returned reference before the next call.
nlohmann::json& Append(nlohmann::json& out) {
  out.push_back(nullptr);
  return out.back();
}
// Creates the member as null when it is absent, and a null node becomes an object first.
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
  // A handle whose component is gone resolves to null and is written as a null reference.
  const Component* target = ResolveComponent(component);
  WriteObjectReference(target ? &target->gameObject() : nullptr, out);
}

void FieldTraits<BoundOperation>::Write(const BoundOperation& v, nlohmann::json& out) {
  // With an unresolved target, "target" is written as null and "component" is left out. The
  // argument appears only for an operation that takes one, matching what Read accepts.
  json_write::EmptyObject(out);
  const Component* target = ResolveComponent(v.target);
  WriteObjectReference(target ? &target->gameObject() : nullptr, json_write::Member(out, "target"));
  if (target) json_write::String(json_write::Member(out, "component"), target->Type().name);
  if (v.operation) {
    json_write::String(json_write::Member(out, "operation"), v.operation->name);
    if (v.operation->takesInteger) json_write::Int(json_write::Member(out, "argument"), v.argument);
  }
}

// Ends the program instead of failing the file, since the mistake lies in how a class declares its
// fields and no scene could correct it.
void NotAReference(const std::string& type, const std::string& field) {
  std::fprintf(stderr, "%s: a scene need is declared on field \"%s\", which names no object\n",
               type.c_str(), field.c_str());
  std::abort();
}

// Looks at direct children only, inactive ones included, and stops at the first that lacks the
// widget. An object without children passes.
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

// Checks the fields marked as required first and the type's own checks last. As Fail does not
// return, those later checks run only when every required field is set.
void CheckNeeds(const TypeInfo& type, const void* owner, LoadContext& c) {
  for (const FieldInfo& field : type.fields) {
    if (!field.required) continue;
    const std::vector<GameObject*> objects = field.objects(owner);
    // A single reference counts as unset both when nothing is returned and when the one entry is
    // null.
    if (!field.list && (objects.empty() || !objects[0])) {
      LoadScope scope(c, field.name);
      c.Fail(type.name + " needs \"" + field.name + "\" set (" + field.kind + ")");
    }
    // Entries are checked one by one, so an empty list passes. A null third entry of a field
    // "doors" is reported at "doors/[2]".
    for (std::size_t i = 0; field.list && i < objects.size(); ++i)
      if (!objects[i]) {
        LoadScope scope(c, field.name + "/[" + std::to_string(i) + "]");
        c.Fail(type.name + " needs every entry of \"" + field.name + "\" set (" + field.kind + ")");
      }
  }
  for (const NeedCheck& need : type.needs) need(owner, c);
}

GameObject* ReadObjectReference(const JsonValue& j, LoadContext& c) {
  // An authored null is a valid empty reference, whereas a name that finds nothing fails the file.
  // Callers that cannot do without an object test for null themselves.
  if (j.is_null()) return nullptr;
  const std::string reference = json_read::String(j, c);
  GameObject* object = c.FindObject(reference);
  if (!object) c.Fail("no object \"" + reference + "\" in the scene");
  return object;
}

void FieldTraits<BoundOperation>::Read(BoundOperation& v, const JsonValue& j, LoadContext& c) {
  JsonValue target, component, operation, argument;
  if (!json_read::Member(j, "target", target) || !json_read::Member(j, "component", component) ||
      !json_read::Member(j, "operation", operation))
    c.Fail("a binding needs \"target\", \"component\" and \"operation\"");
  // Refuses stray keys, so that a misspelt "argument" is reported under its own name instead of
  // being passed over.
  json_read::Members(j, c, [&](std::string_view key, const JsonValue&) {
    if (key != "target" && key != "component" && key != "operation" && key != "argument")
      c.Fail("unknown key \"" + std::string(key) + "\" in a binding");
  });
  GameObject* object = ReadObjectReference(target, c);
  if (!object) c.Fail("a binding needs a target object");
  const std::string typeName = json_read::String(component, c);
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  if (!type) c.Fail("unknown component \"" + typeName + "\"");
  // Matches the exact class named in the file; a component derived from it is not taken.
  Component* found = object->GetOfClass(*type);
  if (!found) c.Fail("object \"" + object->Path() + "\" has no " + typeName);
  const std::string opName = json_read::String(operation, c);
  const OperationInfo* op = type->FindOperation(opName);
  if (!op) c.Fail(typeName + " has no operation \"" + opName + "\"");
  // The binding is changed only after target, component and operation have all been found. It
  // holds a handle, so it can outlive the component without pointing at freed memory.
  v.target = found->GetHandle();
  v.operation = op;
  // Clears a value left from an earlier read, for operations that take no argument.
  v.argument = 0;
  // The argument must be present exactly when the operation takes an integer; either mismatch
  // fails the file.
  if (json_read::Member(j, "argument", argument)) {
    if (!op->takesInteger) c.Fail(typeName + "." + opName + " takes no argument");
    v.argument = json_read::Int(argument, c);
  } else if (op->takesInteger) {
    c.Fail(typeName + "." + opName + " needs an integer \"argument\"");
  }
}

}  // namespace ft
