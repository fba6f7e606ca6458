/*
 * Tells the world about a change of the enabled flag once it is stored, and hands delayed calls
 * and sequences to the engine for this component.
 */
#include "platform/Component.hpp"

#include "platform/Engine.hpp"
#include "platform/World.hpp"

namespace ft {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  owner_->GetWorld().OnEnabledChanged(*this, enabled);
}

void Component::Invoke(std::string_view operation, float delaySeconds) {
  GetEngine().Invoke(*this, operation, delaySeconds);
}

void Component::StartSequence(Sequence sequence) {
  GetEngine().StartSequence(*this, std::move(sequence));
}

}  // namespace ft
