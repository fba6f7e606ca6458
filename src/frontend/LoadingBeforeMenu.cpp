#include "frontend/LoadingBeforeMenu.hpp"

#include "frontend/MenuManager.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"

namespace {
constexpr float kStepPerFrame = 0.0017f;
constexpr float kBarSecondsToFill = 6.0f;
constexpr float kPauseSeconds = 8.0f;
}  // namespace

void LoadingBeforeMenu::Start() {
  StartSequence(Boot());
}

ft::Sequence LoadingBeforeMenu::Boot() {
  ft::Engine& engine = GetEngine();
  engine.SetTimeScale(1.0f);
  float step = 0.0f;
  co_await ft::NextFrame();
  while (true) {
    loadingBar->SetFillAmount(loadingBar->FillAmount() + engine.DeltaTime() / kBarSecondsToFill);
    step += kStepPerFrame;
    // 589 steps last at least 6 s only up to about 98 frames per second; a faster screen also
    // waits for the bar, or the check below would leave the player on the loading canvas.
    if (step < 1.0f || loadingBar->FillAmount() < 1.0f)
      co_await ft::NextFrame();
    else
      break;
  }
  co_await ft::Seconds(kPauseSeconds);
  if (loadingBar->FillAmount() == 1.0f) {
    Get<MenuManager>()->SetEnabled(true);
    SetEnabled(false);
  } else {
    ft::Log("Load incomplete");
  }
}

void LoadingBeforeMenu::Bind(ft::Binder<LoadingBeforeMenu>& b) {
  b.Field("loadingBar", &LoadingBeforeMenu::loadingBar).Required().NeedsBeside<MenuManager>();
}
FT_REGISTER_COMPONENT(LoadingBeforeMenu);
