#include "frontend/MusicOn.hpp"

#include "platform/Engine.hpp"

MusicOn* MusicOn::Instance() {
  return static_cast<MusicOn*>(ft::ResolveComponent(instance));
}

void MusicOn::Awake() {
  MusicOn* registered = Instance();
  if (registered && registered != this) {
    GetEngine().Destroy(gameObject());
    return;
  }
  instance = GetHandle();
  GetEngine().DontDestroyOnLoad(gameObject());
}

void MusicOn::Bind(ft::Binder<MusicOn>&) {}
FT_REGISTER_COMPONENT(MusicOn);
