#pragma once
#include <string>

namespace ft {
class Component;
class Engine;
class GameObject;
struct FieldInfo;
}  // namespace ft

namespace ft::runner {

// Text in double quotes, as messages quote what a scenario names.
std::string Quoted(const std::string& text);
// "no object "PATH" in scene NAME".
std::string NoObject(const Engine& engine, const std::string& path);

// A component of a named class on an object, or why there is none.
struct ComponentOnObject {
  Component* component = nullptr;
  std::string error;
};
ComponentOnObject FindComponent(const GameObject& object, const std::string& className);

// An authored field of a component on an object, or why there is none.
struct FieldOnObject {
  Component* component = nullptr;
  const FieldInfo* field = nullptr;
  std::string error;
};
FieldOnObject FindField(const GameObject& object, const std::string& className,
                        const std::string& fieldName);

}  // namespace ft::runner
