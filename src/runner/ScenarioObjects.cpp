/*
 * Looks up components and fields by the names a scenario uses, and words the failures so that
 * acting on and judging the game report them alike.
 */
#include "runner/ScenarioObjects.hpp"

#include "platform/Component.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/TypeRegistry.hpp"

namespace ft::runner {

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

std::string NoObject(const Engine& engine, const std::string& path) {
  return "no object " + Quoted(path) + " in scene " + engine.CurrentScene();
}

ComponentOnObject FindComponent(const GameObject& object, const std::string& className) {
  const TypeInfo* type = TypeRegistry::Instance().Find(className);
  // An unregistered class and a component the object lacks give the same message.
  if (Component* component = type ? object.GetOfClass(*type) : nullptr) return {component, {}};
  return {nullptr, "\"" + object.Path() + "\" has no " + className};
}

FieldOnObject FindField(const GameObject& object, const std::string& className,
                        const std::string& fieldName) {
  const ComponentOnObject found = FindComponent(object, className);
  // The component's error is passed on unchanged, so callers can tell a missing component from a
  // missing field by the text.
  if (!found.component) return {nullptr, nullptr, found.error};
  const FieldInfo* field = found.component->Type().FindField(fieldName);
  if (!field) return {nullptr, nullptr, className + " has no field \"" + fieldName + "\""};
  return {found.component, field, {}};
}

}  // namespace ft::runner
