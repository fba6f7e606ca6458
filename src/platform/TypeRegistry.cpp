/*
 * Holds the descriptions of component and record classes and finds them, their fields and their
 * operations by name. Add gives each description its number and its owner; Find looks only among
 * named entries and passes over records.
 */
#include "platform/TypeRegistry.hpp"

#include <cstdio>
#include <cstdlib>

#include <cxxabi.h>

namespace ft {

TypeRegistry& TypeRegistry::Instance() {
  // Built at the first call, so registrations made during static initialization can use it in any
  // order.
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Add(std::string name) {
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  // Counts both containers, so numbers run on without gaps: after 3 named entries and 2 further
  // records, the next id is 5.
  info->id = types_.size() + records_.size();
  TypeInfo& ref = *info;
  // Records share names ("record"); only component classes are found by name.
  if (types_.find(name) == types_.end()) {
    // The key views the name inside the heap-allocated info, which stays in place when its owning
    // pointer moves into the map.
    byName_.emplace(ref.name, &ref);
    types_.emplace(std::move(name), std::move(info));
  } else {
    records_.push_back(std::move(info));
  }
  return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() || it->second->IsRecord() ? nullptr : it->second;
}

std::string TypeRegistry::ReadableName(const char* mangledName) {
  int status = 0;
  char* readable = abi::__cxa_demangle(mangledName, nullptr, nullptr, &status);
  // Falls back to the compiler name when demangling fails. The text is copied before the buffer,
  // which __cxa_demangle allocates with malloc, is freed.
  std::string name = status == 0 && readable ? readable : mangledName;
  std::free(readable);
  return name;
}

void TypeRegistry::UnregisteredComponent(const char* mangledName) {
  std::fprintf(stderr, "component class %s is used but not registered (FT_REGISTER_COMPONENT)\n",
               ReadableName(mangledName).c_str());
  std::abort();
}

// Searches in list order and returns null for an unknown name. The pointer is into the vector, so
// adding fields can invalidate it.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
  for (const OperationInfo& o : operations)
    if (o.name == operationName) return &o;
  return nullptr;
}

}  // namespace ft
