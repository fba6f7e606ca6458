#include "frontend/SceneLink.hpp"

#include "platform/Engine.hpp"

void SceneLink::Update() {
  if (backOnEscape && ft::Engine::Get().GetInput().GetKeyDown(ft::input::kEscape)) Open();
}

void SceneLink::Open() {
  ft::Engine::Get().LoadScene(sceneName);
}

void SceneLink::Bind(ft::Binder<SceneLink>& b) {
  b.Field("sceneName", &SceneLink::sceneName)
      .Field("backOnEscape", &SceneLink::backOnEscape)
      .Operation("Open", &SceneLink::Open);
}
FT_REGISTER_COMPONENT(SceneLink);
