/*
 * Keeps whether an effect is playing, as a flag and nothing more, and carries a change down the
 * object tree on request.
 */
#include "platform/media/ParticleSystem.hpp"

namespace ft {

namespace {
// Starts below `o`, so other systems on `o` itself keep their state. Passing false stops each call
// at its own system; this recursion does the walking.
void ForDescendants(GameObject& o, bool playing) {
  for (GameObject* child : o.Children()) {
    for (ParticleSystem* p : child->GetAll<ParticleSystem>())
      playing ? p->Play(false) : p->Stop(false);
    ForDescendants(*child, playing);
  }
}
}  // namespace

// Overwrites whatever a Play or Stop before waking had set.
void ParticleSystem::Awake() {
  playing_ = playOnAwake;
}

void ParticleSystem::Play(bool withChildren) {
  SetPlaying(true, withChildren);
}
void ParticleSystem::Stop(bool withChildren) {
  SetPlaying(false, withChildren);
}

void ParticleSystem::SetPlaying(bool playing, bool withChildren) {
  playing_ = playing;
  if (withChildren) ForDescendants(gameObject(), playing);
}

void ParticleSystem::Bind(Binder<ParticleSystem>& b) {
  b.Field("effect", &ParticleSystem::effect)
      .Field("color", &ParticleSystem::color)
      .Field("radius", &ParticleSystem::radius)
      .Field("height", &ParticleSystem::height)
      .Field("playOnAwake", &ParticleSystem::playOnAwake);
}
FT_REGISTER_COMPONENT(ParticleSystem);

}  // namespace ft
