#pragma once
#include <cstddef>
#include <type_traits>
#include <vector>

#include "platform/Component.hpp"
#include "platform/TypeRegistry.hpp"

namespace ft {

// The component as a T, or null. Every component of one registered class has that class as
// its dynamic type, so the answer is the same for all of them: the runtime is asked once per
// class and the verdict kept (a failing dynamic_cast compares type names letter by letter).
template <class T>
T* ComponentCast(Component* component) {
  // By TypeInfo::id: 0 not asked yet, 1 a T, -1 not a T.
  static std::vector<signed char> verdicts;
  const std::size_t id = component->Type().id;
  if (id >= verdicts.size()) verdicts.resize(id + 1, 0);
  signed char& verdict = verdicts[id];
  if (verdict == 0) verdict = dynamic_cast<T*>(component) ? 1 : -1;
  if (verdict < 0) return nullptr;
  if constexpr (std::is_base_of_v<Component, std::remove_const_t<T>>)
    return static_cast<T*>(component);
  else
    return dynamic_cast<T*>(component);
}

}  // namespace ft
