/*
 * Answers the main menu's buttons and the Escape key, switching canvases on and off and passing
 * some events on to the advert manager. ShowExitCanvas and NOExit are a pair: the first blocks
 * input to the main canvas while the exit question is up, the second gives it back. Where there is
 * no advert manager, its calls are skipped and the menu works on without them.
 */
#include "frontend/MainMenu.hpp"

#include "ads/AdvertManager.hpp"
#include "platform/Engine.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/media/AudioSource.hpp"

namespace {
constexpr float kClickVolume = 0.1f;
}  // namespace

void MainMenu::Start() {
  GetEngine().SetTimeScale(1.0f);
}

void MainMenu::Update() {
  // Without the check that the exit canvas is hidden, the click and the advert call would repeat
  // on each frame that Escape reads as down.
  if (GetEngine().GetInput().GetKey(ft::input::kEscape) && !ExitCanvas->gameObject().ActiveSelf())
    ShowExitCanvas();
}

void MainMenu::PlayLevel() {
  ButtonClickSound();
  if (AdvertManager* ads = AdvertManager::Instance(GetWorld())) ads->MenuStart();
  LoadingAfterMenu->SetActive(true);
}

void MainMenu::f_SkinPanel() {
  GetEngine().LoadScene("InAppPurchase");
}

void MainMenu::Reset() {
  ButtonClickSound();
  // No scene is reloaded here, so only what reads the store again, as CoinTotalText does, shows
  // the cleared values at once.
  GetEngine().Store().DeleteAll();
}

void MainMenu::ShowExitCanvas() {
  ButtonClickSound();
  if (AdvertManager* ads = AdvertManager::Instance(GetWorld())) ads->MenuExit();
  ExitCanvas->gameObject().SetActive(true);
  SetMainCanvasInteractive(false);
}

void MainMenu::NOExit() {
  ButtonClickSound();
  ExitCanvas->gameObject().SetActive(false);
  SetMainCanvasInteractive(true);
}

void MainMenu::YesExit() {
  ButtonClickSound();
  GetEngine().Services().Quit();
}

void MainMenu::RateUS() {
  ButtonClickSound();
  if (AdvertManager* ads = AdvertManager::Instance(GetWorld())) ads->RateUs();
}

void MainMenu::Notavailablepopup() {
  NotAvailablePopup->gameObject().SetActive(false);
}

void MainMenu::ButtonClickSound() {
  Get<ft::AudioSource>()->PlayOneShot(ButonClick, kClickVolume);
}

void MainMenu::SetMainCanvasInteractive(bool interactive) {
  // The group on the main canvas switches its controls together, so no button has to be disabled
  // by itself.
  MainCanvas->Get<ft::CanvasGroup>()->interactable = interactive;
}

void MainMenu::Bind(ft::Binder<MainMenu>& b) {
  b.Field("MainCanvas", &MainMenu::MainCanvas)
      .Field("ExitCanvas", &MainMenu::ExitCanvas)
      .Field("LoadingAfterMenu", &MainMenu::LoadingAfterMenu)
      .Field("ButonClick", &MainMenu::ButonClick)
      .Field("NotAvailablePopup", &MainMenu::NotAvailablePopup)
      .Operation("PlayLevel", &MainMenu::PlayLevel)
      .Operation("f_SkinPanel", &MainMenu::f_SkinPanel)
      .Operation("Reset", &MainMenu::Reset)
      .Operation("ShowExitCanvas", &MainMenu::ShowExitCanvas)
      .Operation("NOExit", &MainMenu::NOExit)
      .Operation("YesExit", &MainMenu::YesExit)
      .Operation("RateUS", &MainMenu::RateUS)
      .Operation("Notavailablepopup", &MainMenu::Notavailablepopup)
      .Operation("ButtonClickSound", &MainMenu::ButtonClickSound);
}
FT_REGISTER_COMPONENT(MainMenu);
