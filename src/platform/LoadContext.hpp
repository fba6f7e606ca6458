#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "platform/Handle.hpp"
#include "platform/JsonValue.hpp"

namespace ft {

class GameObject;

// What reading an authored value needs from the scene loader: the place in the file for
// messages, and the objects of the scene by reference.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Rejects the file with a message naming the current place in it.
  [[noreturn]] virtual void Fail(const std::string& what) = 0;
  // The object a reference names ("#id" or a path of names), or null.
  virtual GameObject* FindObject(std::string_view reference) = 0;
  // Enters and leaves a member or an index, for the place named in messages; the text stays
  // valid until its Pop.
  virtual void Push(std::string_view segment) = 0;
  virtual void Pop() = 0;
};

// Keeps the place in the file while one value is read. Text that outlives the scope (a literal,
// a field's name, a key of the parsed file) is only pointed at; text made for the place is kept
// here, so reading builds no strings on the way.
class LoadScope {
 public:
  LoadScope(LoadContext& ctx, std::string_view segment) : ctx_(ctx) { ctx_.Push(segment); }
  LoadScope(LoadContext& ctx, const char* segment) : LoadScope(ctx, std::string_view(segment)) {}
  LoadScope(LoadContext& ctx, const std::string& segment)
      : LoadScope(ctx, std::string_view(segment)) {}
  LoadScope(LoadContext& ctx, std::string&& segment) : ctx_(ctx), made_(std::move(segment)) {
    ctx_.Push(made_);
  }
  ~LoadScope() { ctx_.Pop(); }
  LoadScope(const LoadScope&) = delete;
  LoadScope& operator=(const LoadScope&) = delete;

 private:
  LoadContext& ctx_;
  std::string made_;
};

// Where each object and component of a copied tree went, so references inside the tree point
// into the copy and references outside it stay.
class CloneMap {
 public:
  void AddObject(Handle from, Handle to) { objects_[from.Key()] = to; }
  void AddComponent(Handle from, Handle to) { components_[from.Key()] = to; }
  Handle Object(Handle h) const { return Map(objects_, h); }
  Handle Component(Handle h) const { return Map(components_, h); }

 private:
  static Handle Map(const std::unordered_map<std::uint64_t, Handle>& m, Handle h) {
    auto it = m.find(h.Key());
    return it == m.end() ? h : it->second;
  }
  std::unordered_map<std::uint64_t, Handle> objects_;
  std::unordered_map<std::uint64_t, Handle> components_;
};

// Reading JSON values, kept out of the headers so components compile without the JSON library.
namespace json_read {
bool IsNull(const JsonValue& v);
std::int32_t Int(const JsonValue& v, LoadContext& ctx);
float Float(const JsonValue& v, LoadContext& ctx);
bool Bool(const JsonValue& v, LoadContext& ctx);
std::string String(const JsonValue& v, LoadContext& ctx);
// Numbers of an array of exactly n numbers.
void Floats(const JsonValue& v, float* out, std::size_t n, LoadContext& ctx);
// The number of elements of a list value.
std::size_t ArraySize(const JsonValue& v, LoadContext& ctx);
// Calls visit(index, element) for each element of a list value, in order.
void Elements(const JsonValue& v, LoadContext& ctx,
              const std::function<void(std::size_t, const JsonValue&)>& visit);
// Calls visit(name, value) for each member of an object value.
void Members(const JsonValue& v, LoadContext& ctx,
             const std::function<void(std::string_view, const JsonValue&)>& visit);
// Sets out to the member of an object value; false when v is no object or has no such member.
bool Member(const JsonValue& v, std::string_view name, JsonValue& out);
}  // namespace json_read

// Writing values as a scene file authors them, the inverse of json_read.
namespace json_write {
void Null(nlohmann::json& out);
void Int(nlohmann::json& out, std::int32_t v);
void Float(nlohmann::json& out, float v);
void Bool(nlohmann::json& out, bool v);
void String(nlohmann::json& out, const std::string& v);
void Floats(nlohmann::json& out, const float* v, std::size_t n);
// Makes out an empty list, or an object without members.
void EmptyList(nlohmann::json& out);
void EmptyObject(nlohmann::json& out);
// A new last element of a list.
nlohmann::json& Append(nlohmann::json& out);
nlohmann::json& Member(nlohmann::json& out, const std::string& name);
}  // namespace json_write

}  // namespace ft
