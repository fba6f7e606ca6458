#include "platform/Component.hpp"

#include "platform/Engine.hpp"
#include "platform/World.hpp"

namespace ft {

Transform& Component::transform() const {
  return owner_->transform();
}

World& Component::GetWorld() const {
  return owner_->GetWorld();
}

Engine& Component::GetEngine() const {
  return owner_->GetWorld().GetEngine();
}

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
