/*
 * Runs one checkpoint of a level when a Player or PlayerCar collider enters its trigger. The flags
 * set in the scene choose the path: a walker goes through WalkerEntered to CheckPointTask, at once
 * or on a button press, while a car goes through CarEntered to an arrival or a level end. Longer
 * paths are timelines of delayed calls by name, some on this component and some on the services
 * found on GM. A path ends either in f_NextParticle, which activates the next object and destroys
 * this one, or in StayinParking with a delayed destroy.
 */
#include "objectives/DirectionCheckpoint.hpp"

#include "actors/CarInteraction.hpp"
#include "actors/PlayerActive.hpp"
#include "platform/Engine.hpp"
#include "platform/media/Animator.hpp"
#include "platform/media/AudioSource.hpp"
#include "platform/media/ParticleSystem.hpp"
#include "platform/physics/Collider.hpp"
#include "services/LevelServices.hpp"
#include "services/TriggerScript.hpp"

namespace {
// Seconds from the start of a faded sequence. The order 1 < 3 < 4 matters: the items switch while
// the fade image is up, and it comes down only afterwards.
constexpr float kFadeInSeconds = 1.0f;
constexpr float kFadedItemSeconds = 3.0f;
constexpr float kFadedEndSeconds = 4.0f;
constexpr float kFadedCarEnterSeconds = 2.0f;
constexpr float kQuickEndSeconds = 2.0f;
// The car ending runs as exit at 0.5, fade off at 3, parking at 4 and removal at 5, so this object
// outlasts the calls it queued.
constexpr float kCarExitSeconds = 0.5f;
constexpr float kFadeOutByCarSeconds = 3.0f;
constexpr float kParkingByCarSeconds = 4.0f;
constexpr float kRemoveByCarSeconds = 5.0f;
constexpr float kRemoveOnFootSeconds = 1.0f;
// The level whose faded actions dress the player in the holiday model.
constexpr std::int32_t kHolidayLevel = 2;
}  // namespace

LevelServices& DirectionCheckpoint::Manager() const {
  return *GM->Get<LevelServices>();
}

void DirectionCheckpoint::OnTriggerEnter(ft::Collider& other) {
  ft::GameObject& visitor = other.gameObject();
  if (visitor.CompareTag("Player")) WalkerEntered(visitor);
  if (visitor.CompareTag("PlayerCar")) CarEntered();
}

void DirectionCheckpoint::OnTriggerExit(ft::Collider& other) {
  if (other.gameObject().CompareTag("Player") && ActionButton)
    ActionButton->gameObject().SetActive(false);
}

// Player must be set first, because CheckPointTask gives up without it. With an ActionButton the
// task waits for the press; otherwise it runs within this call.
void DirectionCheckpoint::WalkerEntered(ft::GameObject& visitor) {
  Player = &visitor;
  if (Justtrigger) f_NextParticle();
  if (ActionButton) {
    ActionButton->gameObject().SetActive(true);
    // One more listener on every entry: the button keeps them all.
    ActionButton->AddListener(*this, [this] { CheckPointTask(); });
  } else {
    CheckPointTask();
  }
}

// The three flags are tested independently, not as alternatives; with none of them set a car
// passes without effect.
void DirectionCheckpoint::CarEntered() {
  if (Justtrigger) f_NextParticle();
  LevelServices& manager = Manager();
  if (OnObject) CarArrival(manager);
  if (Success) LevelEndByCar(manager);
}

void DirectionCheckpoint::CarArrival(LevelServices& manager) {
  ft::Engine& engine = GetEngine();
  manager.FreezPlayerCar();
  Invoke("f_FadeOn", kFadeInSeconds);
  Invoke("f_FadeOff", kFadedEndSeconds);
  Invoke("ItemChange", kFadedItemSeconds);
  engine.Invoke(manager, "UnFreezPlayerCar", kFadedEndSeconds);
  Invoke("f_NextParticle", kFadedEndSeconds);
  if (ExitCar) GM->Get<CarInteraction>()->CarExit();
}

void DirectionCheckpoint::LevelEndByCar(LevelServices& manager) {
  ft::Engine& engine = GetEngine();
  manager.FreezPlayerCar();
  manager.FadeImageOn();
  engine.Invoke(*GM->Get<CarInteraction>(), "CarExit", kCarExitSeconds);
  engine.Invoke(manager, "FadeImageFalse", kFadeOutByCarSeconds);
  engine.Invoke(*GM->Get<TriggerScript>(), "StayinParking", kParkingByCarSeconds);
  engine.Destroy(gameObject(), kRemoveByCarSeconds);
}

void DirectionCheckpoint::CheckPointTask() {
  if (ActionButton) ActionButton->gameObject().SetActive(false);
  // The button outlives a player who died beside it: with no player there is no task to do.
  if (!Player) return;
  // Success counts on foot only when there is no animation: with ActionAnim set, the action runs
  // and leads on to NextParticle.
  if (ActionAnim.empty()) {
    if (Success) {
      SuccessOnFoot();
      return;
    }
    if (OnObject) ItemChange();
    f_NextParticle();
    return;
  }
  if (EatSound.IsSet())
    if (auto* voice = Player->Get<ft::AudioSource>()) voice->PlayOneShot(EatSound, 1.0f);
  // The animation plays on mainModel, not on the Player object, which only supplies the voice.
  mainModel->Get<ft::Animator>()->Play(ActionAnim);
  LevelServices& manager = Manager();
  if (FadeOn)
    FadedAction(manager);
  else
    QuickAction(manager);
}

void DirectionCheckpoint::SuccessOnFoot() {
  GM->Get<TriggerScript>()->StayinParking();
  Get<ft::ParticleSystem>()->Stop(true);
  GetEngine().Destroy(gameObject(), kRemoveOnFootSeconds);
}

// Hides the GUI for 4 s: fade on at 1, car entry at 2 if asked for, items at 3, then fade off, GUI
// back and next checkpoint at 4.
void DirectionCheckpoint::FadedAction(LevelServices& manager) {
  ft::Engine& engine = GetEngine();
  manager.HideGameGUI();
  Invoke("f_FadeOn", kFadeInSeconds);
  Invoke("f_FadeOff", kFadedEndSeconds);
  engine.Invoke(manager, "ShowGameGUI", kFadedEndSeconds);
  Invoke("f_NextParticle", kFadedEndSeconds);
  if (OnObject) Invoke("ItemChange", kFadedItemSeconds);
  PlayerActive& models = *GM->Get<PlayerActive>();
  if (manager.ID == kHolidayLevel) models.ChangeModel(1);
  if (EnterCar) engine.Invoke(*GM->Get<CarInteraction>(), "CarEnter", kFadedCarEnterSeconds);
  if (ChangeAnimatorLayer) mainModel->Get<ft::Animator>()->SetLayerWeight(2, 1.0f);
  // After the holiday switch, so that this step ends on the everyday model.
  if (changemodel) models.ChangeModel(0);
}

void DirectionCheckpoint::QuickAction(LevelServices& manager) {
  ft::Animator& animator = *mainModel->Get<ft::Animator>();
  if (ChangeAnimatorLayer) {
    animator.SetLayerWeight(2, 1.0f);
  } else {
    // Unlike FadedAction, which leaves the weights alone without the flag, this path clears layers
    // 1 and 2.
    animator.SetLayerWeight(1, 0.0f);
    animator.SetLayerWeight(2, 0.0f);
  }
  manager.HideGameGUI();
  GetEngine().Invoke(manager, "ShowGameGUI", kQuickEndSeconds);
  Invoke("f_NextParticle", kQuickEndSeconds);
  // No fade covers this path, so the items switch at once while the next checkpoint waits 2 s.
  if (OnObject) ItemChange();
}

// Switches on before off, so an object in both lists ends inactive.
void DirectionCheckpoint::ItemChange() {
  for (const ft::ObjectRef& item : OnItems) item->SetActive(true);
  for (const ft::ObjectRef& item : OffItems) item->SetActive(false);
}

void DirectionCheckpoint::f_FadeOn() {
  Manager().FadeImage->SetActive(true);
}

void DirectionCheckpoint::f_FadeOff() {
  Manager().FadeImage->SetActive(false);
}

// Relies on CheckScene for a set NextParticle. The destroy has no delay, so the timelines queue
// this call for their end.
void DirectionCheckpoint::f_NextParticle() {
  NextParticle->SetActive(true);
  GetEngine().Destroy(gameObject());
}

void DirectionCheckpoint::CheckScene(const DirectionCheckpoint& self, ft::LoadContext& c) {
  // Every path advances to NextParticle except a level end with no action and no early advance.
  const bool endsWithoutAdvancing =
      self.Success && self.ActionAnim.empty() && !self.Justtrigger && !self.OnObject;
  // Success with OnObject still needs NextParticle: on foot the level ends, but CarArrival queues
  // f_NextParticle.
  if (!endsWithoutAdvancing && !self.NextParticle)
    c.Fail("a checkpoint that leads on needs \"NextParticle\" set");
  if (!self.ActionAnim.empty() && !(self.mainModel && self.mainModel->Get<ft::Animator>()))
    c.Fail("a checkpoint with an action needs \"mainModel\" with an Animator");
  if (self.Success && !self.Get<ft::ParticleSystem>())
    c.Fail("a checkpoint that ends the level needs its ParticleSystem marker on its object");
}

// The operation names must match the strings passed to Invoke. Required and Has on GM back the
// unchecked lookups of the four services.
void DirectionCheckpoint::Bind(ft::Binder<DirectionCheckpoint>& b) {
  b.Field("FadeOn", &DirectionCheckpoint::FadeOn)
      .Field("OnObject", &DirectionCheckpoint::OnObject)
      .Field("Justtrigger", &DirectionCheckpoint::Justtrigger)
      .Field("Success", &DirectionCheckpoint::Success)
      .Field("ChangeAnimatorLayer", &DirectionCheckpoint::ChangeAnimatorLayer)
      .Field("EnterCar", &DirectionCheckpoint::EnterCar)
      .Field("ExitCar", &DirectionCheckpoint::ExitCar)
      .Field("changemodel", &DirectionCheckpoint::changemodel)
      .Field("NextParticle", &DirectionCheckpoint::NextParticle)
      .Field("mainModel", &DirectionCheckpoint::mainModel)
      .Field("OnItems", &DirectionCheckpoint::OnItems)
      .Required()
      .Field("OffItems", &DirectionCheckpoint::OffItems)
      .Required()
      .Field("GM", &DirectionCheckpoint::GM)
      .Required()
      .Has<LevelServices>()
      .Has<CarInteraction>()
      .Has<TriggerScript>()
      .Has<PlayerActive>()
      .Field("ActionAnim", &DirectionCheckpoint::ActionAnim)
      .Field("ActionButton", &DirectionCheckpoint::ActionButton)
      .Field("EatSound", &DirectionCheckpoint::EatSound)
      .Need(CheckScene)
      .Operation("CheckPointTask", &DirectionCheckpoint::CheckPointTask)
      .Operation("ItemChange", &DirectionCheckpoint::ItemChange)
      .Operation("f_FadeOn", &DirectionCheckpoint::f_FadeOn)
      .Operation("f_FadeOff", &DirectionCheckpoint::f_FadeOff)
      .Operation("f_NextParticle", &DirectionCheckpoint::f_NextParticle);
}
FT_REGISTER_COMPONENT(DirectionCheckpoint);
