#include "frontend/LoadingScript.hpp"

#include "platform/Log.hpp"
#include "platform/ui/Image.hpp"

namespace {
constexpr float kShownFullFrom = 0.9f;
}  // namespace

float LoadingScript::BarFill(float progress) {
  return progress >= kShownFullFrom ? 1.0f : progress;
}

void LoadingScript::Start() {
  StartSequence(Load());
}

ft::Sequence LoadingScript::Load() {
  load_ = GetEngine().LoadSceneAsync(sceneToLoad);
  // A load that failed was reported by the engine; this screen then stays as it is.
  while (!load_->IsDone() && !load_->Failed()) {
    loadingFiller->Get<ft::Image>()->SetFillAmount(BarFill(load_->Progress()));
    co_await ft::NextFrame();
  }
}

void LoadingScript::OnDestroy() {
  // The finished load replaces this scene in the frame it completes, so the screen learns of
  // it as it goes.
  if (!load_ || !load_->IsDone()) return;
  ft::Log("loading is complete");
  if (loadingObj) GetEngine().Destroy(*loadingObj);
}

void LoadingScript::Bind(ft::Binder<LoadingScript>& b) {
  b.Field("loadingObj", &LoadingScript::loadingObj)
      .Field("loadingFiller", &LoadingScript::loadingFiller)
      .Required()
      .Has<ft::Image>()
      .Field("sceneToLoad", &LoadingScript::sceneToLoad);
}
FT_REGISTER_COMPONENT(LoadingScript);
