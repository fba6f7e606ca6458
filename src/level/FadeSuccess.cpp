/*
 * Ends the level when a collider tagged Player or PlayerCar enters the trigger. Both cases record
 * the level through GM at once, then schedule the fade image after 2 seconds and the success box
 * after 4; other tags do nothing.
 */
#include "level/FadeSuccess.hpp"

#include "platform/physics/Collider.hpp"

namespace {
// Children of the destination hidden when the player arrives on foot.
constexpr std::size_t kHiddenOnArrival = 6;
}  // namespace

void FadeSuccess::OnTriggerEnter(ft::Collider& other) {
  const ft::GameObject& arriving = other.gameObject();
  if (arriving.CompareTag("Player")) {
    Invoke("OnFadeImage", 2.0f);
    GM->OnSuccessCam();
    GM->LevelComplete();
    GM->Invoke("ShowSuccessBox", 4.0f);
    // Hides children 0 to 5, so the destination object needs at least six.
    for (std::size_t i = 0; i < kHiddenOnArrival; ++i) gameObject().Child(i)->SetActive(false);
  } else if (arriving.CompareTag("PlayerCar")) {
    Invoke("OnFadeImage", 2.0f);
    // The car is held where it arrived.
    GM->FreezPlayerCar();
    GM->LevelComplete();
    GM->Invoke("ShowSuccessBox", 4.0f);
  }
}

void FadeSuccess::OnFadeImage() {
  FadeSuccessImage->gameObject().SetActive(true);
}

void FadeSuccess::Bind(ft::Binder<FadeSuccess>& b) {
  b.Field("GM", &FadeSuccess::GM)
      .Field("FadeSuccessImage", &FadeSuccess::FadeSuccessImage)
      .Operation("OnFadeImage", &FadeSuccess::OnFadeImage);
}
FT_REGISTER_COMPONENT(FadeSuccess);
