#pragma once
#include <string>

namespace ft {
class Component;
class GameObject;
struct FieldInfo;
}  // namespace ft

namespace ft::runner {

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
