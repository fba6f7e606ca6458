#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/JsonValue.hpp"

namespace ft {

class Component;
class GameObject;
class LoadContext;
class CloneMap;
struct TypeInfo;
template <class T>
class Binder;

// What a field holds, for the loader's checks and for tools that walk scene files by type.
enum class FieldShape { Value, Reference, Record };

// An authored field of a component or record, reached by name from scene files and copies.
struct FieldInfo {
  std::string name;
  std::string kind;  // for messages: "integer", "list of object", ...
  std::function<void(void* owner, const JsonValue& value, LoadContext& ctx)> read;
  std::function<void(void* dst, const void* src, const CloneMap& map)> copy;
  // The value as a scene file would author it (references as object paths), for scenarios.
  std::function<void(const void* owner, nlohmann::json& out)> write;
  FieldShape shape = FieldShape::Value;
  bool list = false;                 // a list of such values
  const TypeInfo* record = nullptr;  // the record's fields, for a record shape
  // For a reference shape: the objects the field names once read, null for an empty entry.
  std::function<std::vector<GameObject*>(const void* owner)> objects;
  // The scene must set the reference (every entry of a list).
  bool required = false;
};

// A need of a component or record that the loader checks once the scene's fields are read; it
// rejects the file through the context, which names the place.
using NeedCheck = std::function<void(const void* owner, LoadContext& ctx)>;

// A public operation reached by name from button bindings and delayed calls.
struct OperationInfo {
  std::string name;
  bool takesInteger = false;
  std::function<void(Component& self, int argument)> call;
};

// What the engine knows of a component class or a plain record class.
struct TypeInfo {
  std::string name;
  // Dense number of the class among all registered ones, for tables by class.
  std::size_t id = 0;
  std::function<std::unique_ptr<Component>()> create;  // empty for records
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<NeedCheck> needs;
  // Lower values start first within one start phase (the level controller reads the level
  // before the enemy counter copies it).
  int startOrder = 0;
  // Whether the class overrides the per-frame hooks; the frame loops visit only those that do.
  bool hasFixedUpdate = true;
  bool hasUpdate = true;
  bool hasLateUpdate = true;

  const FieldInfo* FindField(std::string_view fieldName) const;
  const OperationInfo* FindOperation(std::string_view operationName) const;
  bool IsRecord() const { return !create; }
};

// Every registered class by name.
class TypeRegistry {
 public:
  static TypeRegistry& Instance();
  // The registered info of T (T::Bind was run at registration).
  template <class T>
  static const TypeInfo& Of();
  // Registered name of T, or its compiler name for classes that are not registered (bases).
  template <class T>
  static std::string NameOf() {
    return Slot<T>() ? Slot<T>()->name : ReadableName(typeid(T).name());
  }
  const TypeInfo* Find(std::string_view name) const;
  const std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& All() const {
    return types_;
  }

  template <class T>
  static bool RegisterComponent(std::string name);
  template <class T>
  static const TypeInfo& Record(std::string name);

 private:
  template <class T>
  static TypeInfo*& Slot() {
    static TypeInfo* info = nullptr;
    return info;
  }
  TypeInfo& Add(std::string name);
  // The source name of a class from its compiler name ("LevelServices" for "13LevelServices").
  static std::string ReadableName(const char* mangledName);
  [[noreturn]] static void UnregisteredComponent(const char* mangledName);
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
  // The same by name in a hash table, for the loader's lookup of every component it reads; the
  // keys view the infos' own names.
  std::unordered_map<std::string_view, const TypeInfo*> byName_;
  std::vector<std::unique_ptr<TypeInfo>> records_;
};

}  // namespace ft

namespace ft {

template <class T>
const TypeInfo& TypeRegistry::Of() {
  TypeInfo* info = Slot<T>();
  if (!info) {
    // Plain records register on first use; component classes through FT_REGISTER_COMPONENT.
    if constexpr (std::is_base_of_v<Component, T>)
      UnregisteredComponent(typeid(T).name());
    else
      return Record<T>("record");
  }
  return *info;
}

}  // namespace ft
