#include "actors/DestroyItSelf.hpp"

#include "platform/Engine.hpp"

// Awake runs once, the first time the object is active.
void DestroyItSelf::Awake() {
  GetEngine().Destroy(gameObject(), Time);
}

void DestroyItSelf::Bind(ft::Binder<DestroyItSelf>& b) {
  b.Field("Time", &DestroyItSelf::Time);
}
FT_REGISTER_COMPONENT(DestroyItSelf);
