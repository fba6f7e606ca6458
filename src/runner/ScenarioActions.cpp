/*
 * Carries out a scenario's call and set steps on the running game, finding the object by path and
 * the component by class. Act picks the helper by the step's kind; the helpers return nothing on
 * success and a message on failure. Set reads the step's JSON onto the field through a
 * PatchContext, whose exceptions it catches and returns as text.
 */
#include "runner/ScenarioActions.hpp"

#include <stdexcept>

#include <simdjson.h>

#include "platform/Engine.hpp"
#include "platform/LoadContext.hpp"
#include "runner/ScenarioObjects.hpp"

namespace ft::runner {

namespace {

// A step without an argument runs the operation with 0.
std::optional<std::string> Call(Engine& engine, const ScenarioStep& step) {
  GameObject* object = engine.GetWorld().FindPath(step.name);
  if (!object) return NoObject(engine, step.name);
  const ComponentOnObject found = FindComponent(*object, step.component);
  if (!found.component) return found.error;
  // As a button's binding runs it.
  BoundOperation{found.component->GetHandle(), found.component->Type().FindOperation(step.member),
                 step.argument.value_or(0)}
      .Run();
  return std::nullopt;
}

// Reads a value onto a field at run time: references name objects by path.
class PatchContext : public LoadContext {
 public:
  explicit PatchContext(const World& world) : world_(world) {}
  // Fail must not return, so it throws; Set catches the exception and puts its text after "cannot
  // set CLASS.FIELD: ".
  [[noreturn]] void Fail(const std::string& what) override { throw std::runtime_error(what); }
  GameObject* FindObject(std::string_view reference) override { return world_.FindPath(reference); }
  void Push(std::string_view) override {}
  void Pop() override {}

 private:
  const World& world_;
};

std::optional<std::string> Set(Engine& engine, const ScenarioStep& step) {
  GameObject* object = engine.GetWorld().FindPath(step.name);
  if (!object) return NoObject(engine, step.name);
  const FieldOnObject found = FindField(*object, step.component, step.member);
  if (!found.field) return found.error;
  PatchContext context(engine.GetWorld());
  // The parser owns the memory a parsed value points into, so it must live until the field has
  // been read.
  simdjson::dom::parser parser;
  ft::JsonValue value;
  if (parser.parse(step.json).get(value))
    return std::string("cannot set ") + step.component + "." + step.member + ": not valid JSON";
  try {
    found.field->read(found.component, value, context);
  } catch (const std::runtime_error& e) {
    return std::string("cannot set ") + step.component + "." + step.member + ": " + e.what();
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> Act(Engine& engine, const ScenarioStep& step) {
  switch (step.kind) {
    case ScenarioStep::Kind::Call:
      return Call(engine, step);
    case ScenarioStep::Kind::Set:
      return Set(engine, step);
    default:
      return "not an action: " + step.text;
  }
}

}  // namespace ft::runner
