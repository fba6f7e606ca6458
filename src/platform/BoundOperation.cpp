/*
 * Looks up the target's handle on each run, so a vanished component is skipped.
 */
#include "platform/BoundOperation.hpp"

#include "platform/Component.hpp"
#include "platform/TypeRegistry.hpp"

namespace ft {

void BoundOperation::Run() const {
  if (!operation) return;
  if (Component* c = ResolveComponent(target)) operation->call(*c, argument);
}

}  // namespace ft
