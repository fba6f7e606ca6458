/*
 * Keeps one instance per world: the first to awake registers its handle and survives scene loads,
 * and a later one destroys its own object.
 */
#include "frontend/MusicOn.hpp"

#include "platform/Engine.hpp"

MusicOn* MusicOn::Instance(ft::World& world) {
  return static_cast<MusicOn*>(world.ResolveComponent(world.SingleInstance<MusicOn>()));
}

void MusicOn::Awake() {
  MusicOn* registered = Instance(GetWorld());
  if (registered && registered != this) {
    GetEngine().Destroy(gameObject());
    // Without this return the duplicate would replace the registered handle.
    return;
  }
  GetWorld().SingleInstance<MusicOn>() = GetHandle();
  GetEngine().DontDestroyOnLoad(gameObject());
}

void MusicOn::Bind(ft::Binder<MusicOn>&) {}
FT_REGISTER_COMPONENT(MusicOn);
