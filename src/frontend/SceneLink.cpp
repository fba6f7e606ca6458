#include "frontend/SceneLink.hpp"

#include "platform/Engine.hpp"

void SceneLink::Update() {
  // On the key's release: a key still held would reach the next screen (the main menu opens its
  // exit dialog while Escape is held).
  if (backOnEscape && GetEngine().GetInput().GetKeyUp(ft::input::kEscape)) Open();
}

void SceneLink::Open() {
  GetEngine().LoadScene(sceneName);
}

void SceneLink::Bind(ft::Binder<SceneLink>& b) {
  b.Field("sceneName", &SceneLink::sceneName)
      .Field("backOnEscape", &SceneLink::backOnEscape)
      .Operation("Open", &SceneLink::Open);
}
FT_REGISTER_COMPONENT(SceneLink);
