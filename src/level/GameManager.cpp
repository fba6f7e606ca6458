/*
 * Runs one level from its opening shot to its success or failure box. Start reads the level number
 * from the store into ID, places the player and car, turns on the level's root and starts the
 * shot; ShowInfoBox then stops time until InfoOK begins play. ID indexes the texts, placements,
 * roots and shot records, so it must be set before the other steps, and CheckLevelContent tests
 * those lists for the whole level table. Delayed steps run through Invoke by name, and the box
 * buttons close a box or load another scene.
 */
#include "level/GameManager.hpp"

#include <algorithm>
#include <array>

#include "actors/CarInteraction.hpp"
#include "actors/PlayerActive.hpp"
#include "ads/AdvertManager.hpp"
#include "ads/CoinTotal.hpp"
#include "level/CLProgress.hpp"
#include "level/SuccessAds.hpp"
#include "objectives/PickCheckPoint.hpp"
#include "platform/Engine.hpp"
#include "platform/Input.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/media/AudioSource.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace {

// Levels count from 0, so this makes ten. Start clamps ID to it, and kTaskTexts and kCarStart need
// an entry for each number up to it.
constexpr std::int32_t kLastLevel = 9;
constexpr std::int32_t kSuccessAward = 200;
constexpr float kCutSceneCameraSpeed = 2.0f;  // units per second towards the target

// Indexed by ID; its size is also the number of levels that CheckLevelContent goes through.
const std::array<const char*, 10> kTaskTexts = {
    "Kids are ready for the School picnic! Take your Car to the School...",
    "Drive the Car and pick your teacher from given point and reach the destination.",
    "Reach the vacation point and enjoy your vacation.",
    "Kids are enjoying. Prepare meal for them.",
    "Play hide and seek with your friends and find two of your friends hiding somewhere.",
    "Your friend is injured go to your teacher and tell her about him.",
    "Rain is coming! Call the kids inside and take your items.",
    "There is a neighbour waiting for you. Go and have a chat with him.",
    "Go with kids and get plants and flowers for planting.",
    "The trip is over... Drive back to the School.",
};

// Entry of CarStartPosition the car starts at, per level; -1 keeps the authored placement.
constexpr std::array<int, 10> kCarStart = {-1, 0, 1, -1, -1, 0, 1, 0, 0, 2};

// Levels 0, 1, 2 and 9: play begins on the car camera, and InfoOK puts the player in the car.
bool IsDrivingLevel(std::int32_t id) {
  return id <= 2 || id == kLastLevel;
}
// Levels 0 to 3 switch to the camera in their own shot record. Levels 4 to 9 move the shared
// CutSceneCam from the record's StartPoint towards its TargetPoint.
bool HasOwnCutSceneCamera(std::int32_t id) {
  return id <= 3;
}

// Copies a placement's position and rotation; a rigid body is teleported with its object.
void Place(ft::GameObject& object, const ft::GameObject& placement) {
  const ft::Vec3 position = placement.transform().Position();
  const ft::Quat rotation = placement.transform().Rotation();
  if (auto* body = object.Get<ft::Rigidbody>())
    body->MovePosition(position, rotation);
  else
    object.transform().SetPositionAndRotation(position, rotation);
}

// The ad moments go to the persistent ad manager; a scene started on its own (tests, the
// runner's --scene) has none.
AdvertManager* Ads(const ft::Component& caller) {
  return AdvertManager::Instance(caller.GetWorld());
}

// Without an ad manager this does nothing, so callers can go on to change the scene either way.
void RunAdMoment(const ft::Component& caller, void (AdvertManager::*moment)()) {
  if (AdvertManager* ads = Ads(caller)) (ads->*moment)();
}

// The member pointer picks which of the manager's banners to switch. A banner that does not exist
// yet is skipped, since the pointer to it is still empty.
void SetBannerShown(const ft::Component& caller,
                    std::shared_ptr<ft::ads::BannerView> AdvertManager::*banner, bool shown) {
  AdvertManager* ads = Ads(caller);
  if (!ads || !(ads->*banner)) return;
  if (shown)
    (ads->*banner)->Show();
  else
    (ads->*banner)->Hide();
}

// Shows or hides the object that carries a widget or camera.
template <class T>
void SetObjectActive(const ft::Ref<T>& component, bool active) {
  component->gameObject().SetActive(active);
}

// What the level table reads of the scene for every level, named by its place when missing.
void CheckLevelContent(const GameManager& gm, ft::LoadContext& c) {
  // Reports a missing item under its place in the scene data, so the message leads to the entry to
  // fill in.
  auto need = [&c](bool present, const std::string& place, const std::string& what) {
    if (present) return;
    ft::LoadScope scope(c, place);
    c.Fail("GameManager needs " + what);
  };
  // An index past the end and an empty reference both count as missing.
  auto entry = [](const std::vector<ft::ObjectRef>& list, std::size_t i) {
    return i < list.size() && list[i];
  };
  const std::size_t levels = kTaskTexts.size();
  need(gm.Levels.size() >= levels, "Levels", "a root object for each of the 10 levels");
  need(gm.CfppButtons.size() >= 1, "CfppButtons", "the walking action buttons as entry 0");
  for (std::size_t level = 0; level < levels; ++level) {
    const std::string at = "[" + std::to_string(level) + "]";
    // Levels 0 to 2 keep the player's authored placement, matching the ID >= 3 test in
    // PlayerPosiTion.
    if (level >= 3)
      need(entry(gm.PlayerSpawnPosition, level), "PlayerSpawnPosition/" + at,
           "the player's placement for level " + std::to_string(level));
    if (kCarStart[level] >= 0)
      need(entry(gm.CarStartPosition, static_cast<std::size_t>(kCarStart[level])),
           "CarStartPosition", "the car's placements 0 to 2");
    need(level < gm.CutSceneNo.size(), "CutSceneNo", "an opening shot record for each level");
    const GameManager::StartCutScene& shot = gm.CutSceneNo[level];
    const auto id = static_cast<std::int32_t>(level);
    // Level 9 opens with the shared camera, but as a driving level it also has its record's camera
    // switched off in ShowInfoBox, so the record needs one.
    if (HasOwnCutSceneCamera(id) || id == kLastLevel)
      need(static_cast<bool>(shot.CutSceneCam), "CutSceneNo/" + at + "/CutSceneCam",
           "the opening shot's own camera for level " + std::to_string(level));
    if (!HasOwnCutSceneCamera(id)) {
      need(static_cast<bool>(shot.StartPoint), "CutSceneNo/" + at + "/StartPoint",
           "the opening shot's start for level " + std::to_string(level));
      need(static_cast<bool>(shot.TargetPoint), "CutSceneNo/" + at + "/TargetPoint",
           "the opening shot's target for level " + std::to_string(level));
    }
  }
  // TutorialFun takes its page count from the canvas's children but indexes TutorialPanel, so the
  // list must be at least that long.
  const std::size_t pages = gm.TutorialCanvas ? gm.TutorialCanvas->gameObject().ChildCount() : 0;
  need(gm.TutorialPanel.size() >= pages, "TutorialPanel",
       "a tutorial page for each child of TutorialCanvas");
}

}  // namespace

void GameManager::StartCutScene::Bind(ft::Binder<StartCutScene>& b) {
  b.Field("CutSceneCam", &StartCutScene::CutSceneCam)
      .Field("StartPoint", &StartCutScene::StartPoint)
      .Field("TargetPoint", &StartCutScene::TargetPoint)
      .Field("TimeOfScene", &StartCutScene::TimeOfScene);
}

// Usable once Start has clamped ID, which keeps the index between 0 and 9.
GameManager::StartCutScene& GameManager::Record() {
  return CutSceneNo[static_cast<std::size_t>(ID)];
}

// Looked up at each call from the player object active at that moment, whose first child must be
// the success camera.
ft::GameObject* GameManager::SuccessCamera() const {
  return Get<PlayerActive>()->activeplayer->Child(0);
}

void GameManager::Start() {
  ft::Engine& engine = GetEngine();
  successbool = false;
  // Pause sets the scale to 0 and Restart reloads the scene without restoring it, so a new level
  // has to set it back.
  engine.SetTimeScale(1.0f);
  // A level outside the ten (10 after the last one, or a damaged store) plays the nearest one.
  ID = std::clamp(engine.Store().GetInt(key), 0, kLastLevel);
  PlayerHealth = 5;
  // Whichever roots the scene left enabled, only the one LoadLevel turns on stays active.
  for (const ft::ObjectRef& level : Levels) level->SetActive(false);
  PlayerPosiTion();
  T_Score = engine.Store().GetInt(ft::store_key::kTotalMoney);
  TextureNo = engine.Store().GetInt(ft::store_key::kTexture);
  LoadLevel();
  f_StartCutScene();
  HideCanvas();
  // Levels 4 and 5 use player model 1; the others use model 0.
  const int model = (ID == 4 || ID == 5) ? 1 : 0;
  PlayerActive* playerActive = Get<PlayerActive>();
  playerActive->PlayerModels[static_cast<std::size_t>(model)]->SetActive(true);
  playerActive->ChangeModel(model);
}

void GameManager::Update() {
  ft::Engine& engine = GetEngine();
  const ft::Input& input = engine.GetInput();
  if (input.GetKey(ft::input::kEscape)) PauseBox->SetActive(true);
  if (input.GetKey(ft::input::kN)) engine.LoadScene("LevelSelector");
  // LowHealth works as a latch: clearing it makes the failure start once instead of on each frame
  // that health stays at 0.
  if (LowHealth && PlayerHealth == 0) {
    LowHealth = false;
    ShowFailedBox();
  }
  // Set only for shots that use the shared camera. At 2 units per second, a frame of 0.02 seconds
  // allows a step of 0.04 units towards the target.
  if (StartScene) {
    ft::Transform& camera = CutSceneCam->transform();
    const ft::Vec3 target = Record().TargetPoint->transform().Position();
    camera.SetPosition(
        ft::MoveTowards(camera.Position(), target, kCutSceneCameraSpeed * engine.DeltaTime()));
    // Level 6 is the one with rain, which starts along with its opening shot.
    if (ID == 6) RainEffect->SetActive(true);
  }
}

// Level 1 leaves the player in place and puts the car at CarStartPosition[0]. Level 4 moves the
// player to PlayerSpawnPosition[4] and, as its car entry is -1, leaves the car alone. Level 5
// moves both.
void GameManager::PlayerPosiTion() {
  if (ID >= 3) Place(*Player, *PlayerSpawnPosition[static_cast<std::size_t>(ID)]);
  const int carStart = kCarStart[static_cast<std::size_t>(ID)];
  if (carStart >= 0) Place(*PlayerVehicle, *CarStartPosition[static_cast<std::size_t>(carStart)]);
}

// Called by Start and again by TutorialFun after the last page.
void GameManager::LoadLevel() {
  Levels[static_cast<std::size_t>(ID)]->SetActive(true);
  InfoText->text = kTaskTexts[static_cast<std::size_t>(ID)];
}

// Turns off the main camera and starts the shot, then leaves it to the delayed ShowInfoBox to end
// it.
void GameManager::f_StartCutScene() {
  StartCutScene& record = Record();
  if (HasOwnCutSceneCamera(ID)) {
    SetObjectActive(record.CutSceneCam, true);
    SetObjectActive(MainCamera, false);
  } else {
    SetObjectActive(MainCamera, false);
    SetObjectActive(CutSceneCam, true);
    // From here on Update moves the camera, which is why it is first put at the start point below.
    StartScene = true;
    ft::Transform& camera = CutSceneCam->transform();
    camera.SetPosition(record.StartPoint->transform().Position());
    camera.SetRotation(record.StartPoint->transform().Rotation());
    camera.Translate(camera.Forward() * GetEngine().DeltaTime());
  }
  // The shot's length comes from its record, so it can differ between levels.
  Invoke("ShowInfoBox", record.TimeOfScene);
}

// Hands the view from the opening shot to play: the car camera for driving levels, the main camera
// for the rest. Level 3 has its own branch because it is played on foot yet has a shot camera of
// its own to switch off.
void GameManager::ShowInfoBox() {
  if (IsDrivingLevel(ID)) {
    CarCamera->SetActive(true);
    SetObjectActive(Record().CutSceneCam, false);
  } else if (ID == 3) {
    SetObjectActive(MainCamera, true);
    SetObjectActive(Record().CutSceneCam, false);
  } else {
    StartScene = false;
    SetObjectActive(MainCamera, true);
    SetObjectActive(CutSceneCam, false);
  }
  InfoBox->SetActive(true);
  // The info box holds the level at time scale 0 until it is confirmed.
  GetEngine().SetTimeScale(0.0f);
}

void GameManager::HideInfoBox() {
  InfoBox->SetActive(false);
}

// Confirms the info box and begins play. Time is restarted first, undoing the stop made by
// ShowInfoBox.
void GameManager::InfoOK() {
  GetEngine().SetTimeScale(1.0f);
  ButtonClickSound();
  // Odd and even levels use different ad moments: level 3 calls StartInstuctions1 and level 4
  // calls StartInstuctions.
  RunAdMoment(*this,
              ID % 2 != 0 ? &AdvertManager::StartInstuctions1 : &AdvertManager::StartInstuctions);
  HideInfoBox();
  ShowCanvas();
  if (IsDrivingLevel(ID)) Get<CarInteraction>()->CarEnter();
}

// Leaves CarCanvas alone, which is why SkipWindow disables that one itself.
void GameManager::HideCanvas() {
  SetObjectActive(ButonsCanvas, false);
  Joystick->SetActive(false);
  TrackPad->SetActive(false);
  CfppButtons[0]->SetActive(false);
}

void GameManager::ShowCanvas() {
  SetObjectActive(ButonsCanvas, true);
  // Driving, or removed after a death: the walking controls stay hidden.
  const ft::GameObject* player = Player.Get();
  // The null test has to come first, as a removed player can no longer be asked whether it is
  // active.
  if (!player || !player->ActiveSelf()) return;
  Joystick->SetActive(true);
  TrackPad->SetActive(true);
  CfppButtons[0]->SetActive(true);
}

// Used for an arrival on foot. OffSuccessCam swaps the cameras back but does not bring the
// controls back.
void GameManager::OnSuccessCam() {
  SuccessCamera()->SetActive(true);
  SetObjectActive(MainCamera, false);
  HideCanvas();
}

// Hides the regular banner at once; ShowSuccessBox later brings up the success banner.
void GameManager::LevelComplete() {
  SetBannerShown(*this, &AdvertManager::bannerView, false);
  LevelUP();
}

// Finishing level 4 stores 5 under key. ID does not change, so calling this again for the same
// level writes the same number, and both LevelComplete and SuccessNext may do so.
void GameManager::LevelUP() {
  Get<CLProgress>()->UpdateLevel(key, ID);
}

// T_Score is not assigned here, so a second call starts from the same total and does not stack
// another award.
void GameManager::ShowSuccessBox() {
  successbool = true;
  SuccessBox->SetActive(true);
  SetBannerShown(*this, &AdvertManager::SuccessBannerView, true);
  HideCanvas();
  // The award is added to the total read at level start.
  GetEngine().Store().SetInt(ft::store_key::kTotalMoney, AddCoins(T_Score, kSuccessAward));
}

void GameManager::OffSuccessCam() {
  SuccessCamera()->SetActive(false);
  SetObjectActive(MainCamera, true);
}

void GameManager::SuccessNext() {
  // The box shows a second before the level-success sequence records the level: a quick tap on
  // it must not lose the level.
  LevelUP();
  AdsCode();
  GetEngine().LoadScene("LevelSelector");
}

// The order matters. For level 4, LevelUP stores 5 under key and raises the saved level if that is
// new; the second call passes 3, which puts key back to 4 so that MainScene plays level 4 again.
// Swapped, the calls would leave key at 5 and start the next level. For level 0 the second call
// passes -1 and stores 0.
void GameManager::SuccessRestart() {
  ButtonClickSound();
  RunAdMoment(*this, &AdvertManager::Restart);
  LevelUP();
  Get<CLProgress>()->UpdateLevel(key, ID - 1);
  GetEngine().LoadScene("MainScene");
}

// Some levels have no ad moment, and a scene may have no ad manager; both cases end here quietly.
void GameManager::AdsCode() {
  const std::optional<std::string_view> moment = SuccessAdMoment(ID);
  AdvertManager* ads = Ads(*this);
  if (!moment || !ads) return;
  // The moment is an operation name looked up on the manager's type, so each name SuccessAdMoment
  // gives must be registered there.
  ads->Type().FindOperation(*moment)->call(*ads, 0);
}

// Plays the sound at once and shows the box 3 seconds later. Reached when health runs out and when
// the player declines the skip box.
void GameManager::ShowFailedBox() {
  Get<ft::AudioSource>()->PlayOneShot(FailSound, 1.0f);
  Invoke("FailedBox1", 3.0f);
}

void GameManager::FailedBox1() {
  FailedBox->SetActive(true);
  HideCanvas();
}

// Puts the skip box in place of a visible failed box, then hides both the walking and the car
// controls.
void GameManager::SkipWindow() {
  if (FailedBox->Get<ft::Image>()->IsEnabled()) FailedBox->SetActive(false);
  SkipBox->SetActive(true);
  HideCanvas();
  CarCanvas->SetEnabled(false);
}

void GameManager::SkipYes() {
  ButtonClickSound();
  SkipBox->SetActive(false);
}

// Declining the skip goes through the failure steps again, sound and delay included.
void GameManager::SkipNO() {
  ButtonClickSound();
  SkipBox->SetActive(false);
  ShowFailedBox();
}

// Stops game time as well as hiding the controls; Resume undoes both.
void GameManager::Pause() {
  ButtonClickSound();
  PauseBox->SetActive(true);
  HideCanvas();
  GetEngine().SetTimeScale(0.0f);
}

// ShowCanvas decides which controls return, so a player who paused while driving does not get the
// walking controls.
void GameManager::Resume() {
  GetEngine().SetTimeScale(1.0f);
  ButtonClickSound();
  PauseBox->SetActive(false);
  ShowCanvas();
  GetEngine().SetTimeScale(1.0f);
}

// Leaves key untouched, so until the level has been recorded as finished the reloaded scene starts
// the same one.
void GameManager::Restart() {
  RunAdMoment(*this, &AdvertManager::Restart);
  ButtonClickSound();
  GetEngine().LoadScene("MainScene");
}

void GameManager::Home() {
  RunAdMoment(*this, &AdvertManager::Home);
  ButtonClickSound();
  GetEngine().LoadScene("MainMenu");
}

void GameManager::RateUs() {
  ButtonClickSound();
  RunAdMoment(*this, &AdvertManager::RateUs);
  RateBox->SetActive(false);
}

void GameManager::NoRate() {
  ButtonClickSound();
  RateBox->SetActive(false);
}

void GameManager::NotAvilableOff() {
  VideoNotAvailPopup->SetActive(false);
}

// The argument is the number of the page to open, counted from 0, so page 0 is never opened from
// here. With three pages, 1 shows page 1 and closes page 0, while 3 closes page 2 and starts the
// level; anything above 3 only clicks.
void GameManager::TutorialFun(int i) {
  ButtonClickSound();
  // Page numbers start at 1: there is no page before the first one to close.
  if (i <= 0) return;
  const auto page = static_cast<std::size_t>(i);
  const std::size_t pages = TutorialCanvas->gameObject().ChildCount();
  if (page < pages) {
    TutorialPanel[page]->SetActive(true);
    TutorialPanel[page - 1]->SetActive(false);
  } else if (page == pages) {
    // Past the last page there is nothing to open: the tutorial is marked as done in the store and
    // the opening shot runs.
    TutorialPanel[page - 1]->SetActive(false);
    LoadLevel();
    GetEngine().Store().SetInt(ft::store_key::kTutorial, 1);
    f_StartCutScene();
  }
}

void GameManager::DialogueCheck() {
  ButtonClickSound();
  // Before the first conversation, or once the last one has been closed and removed, there is
  // no line to show: the press is only a click.
  ft::GameObject* checkpoint = TriggerParticle.Get();
  // An object on its way out can still be reachable, so an empty reference and a pending removal
  // are tested separately.
  if (!checkpoint || checkpoint->IsRemoving()) return;
  if (PickCheckPoint* dialogue = checkpoint->Get<PickCheckPoint>()) dialogue->NextDialogue();
}

void GameManager::ButtonClickSound() {
  Get<ft::AudioSource>()->PlayOneShot(ButtonSound, 0.1f);
}

void GameManager::FadeImageOn() {
  FadeImage->SetActive(true);
}

void GameManager::FadeImageFalse() {
  FadeImage->SetActive(false);
}

// Locks the body's movement and rotation on all axes, so physics cannot carry the car on after it
// arrives.
void GameManager::FreezPlayerCar() {
  PlayerVehicle->Get<ft::Rigidbody>()->SetConstraints(ft::Rigidbody::kFreezeAll);
}

// Clears the constraints altogether, including ones the body had before it was frozen.
void GameManager::UnFreezPlayerCar() {
  PlayerVehicle->Get<ft::Rigidbody>()->SetConstraints(ft::Rigidbody::kNone);
}

void GameManager::HideGameGUI() {
  Joystick->SetActive(false);
}

void GameManager::ShowGameGUI() {
  Joystick->SetActive(true);
}

// The ad manager outlives the scene, so the success banner would stay on screen in the next one if
// it were not hidden here.
void GameManager::OnDestroy() {
  SetBannerShown(*this, &AdvertManager::SuccessBannerView, false);
}

// Names given to Invoke must match an operation registered here: ShowInfoBox and FailedBox1 from
// this class, ShowSuccessBox from FadeSuccess. The components under NeedsBeside must sit on the
// same object, because the methods above use them without a null test. Fields left without
// Required, such as TriggerParticle, may be empty when the scene loads.
void GameManager::Bind(ft::Binder<GameManager>& b) {
  b.Field("ID", &GameManager::ID)
      .Field("T_Score", &GameManager::T_Score)
      .Field("PlayerHealth", &GameManager::PlayerHealth)
      .Field("TextureNo", &GameManager::TextureNo)
      .Field("FriendNo", &GameManager::FriendNo)
      .Field("TimeCount", &GameManager::TimeCount)
      .Field("LowHealth", &GameManager::LowHealth)
      .Field("successbool", &GameManager::successbool)
      .Field("stopbool", &GameManager::stopbool)
      .Field("StartScene", &GameManager::StartScene)
      .Field("TimeBool", &GameManager::TimeBool)
      .Field("Levels", &GameManager::Levels)
      .Required()
      .Field("PlayerSpawnPosition", &GameManager::PlayerSpawnPosition)
      .Field("CfppButtons", &GameManager::CfppButtons)
      .Required()
      .Field("Player", &GameManager::Player)
      .Required()
      .Field("PlayerVehicle", &GameManager::PlayerVehicle)
      .Required()
      .Field("Joystick", &GameManager::Joystick)
      .Required()
      .Field("TrackPad", &GameManager::TrackPad)
      .Required()
      .Field("TriggerParticle", &GameManager::TriggerParticle)
      .Field("HealthBar", &GameManager::HealthBar)
      .Field("RainEffect", &GameManager::RainEffect)
      .Required()
      .Field("CarStartPosition", &GameManager::CarStartPosition)
      .Required()
      .Field("MainCamera", &GameManager::MainCamera)
      .Required()
      .Field("CarCamera", &GameManager::CarCamera)
      .Required()
      .Field("ParkingFill", &GameManager::ParkingFill)
      .Field("SuccessBox", &GameManager::SuccessBox)
      .Required()
      .Field("FailedBox", &GameManager::FailedBox)
      .Required()
      .Field("PauseBox", &GameManager::PauseBox)
      .Required()
      .Field("SkipBox", &GameManager::SkipBox)
      .Required()
      .Field("RateBox", &GameManager::RateBox)
      .Required()
      .Field("InfoBox", &GameManager::InfoBox)
      .Required()
      .Field("MiniMap", &GameManager::MiniMap)
      .Required()
      .Field("FadeImage", &GameManager::FadeImage)
      .Required()
      .Field("VideoNotAvailPopup", &GameManager::VideoNotAvailPopup)
      .Required()
      .Field("InfoText", &GameManager::InfoText)
      .Required()
      .Field("HealthText", &GameManager::HealthText)
      .Field("CarCanvas", &GameManager::CarCanvas)
      .Required()
      .Field("levelup", &GameManager::levelup)
      .Field("ButonsCanvas", &GameManager::ButonsCanvas)
      .Required()
      .Field("TimerText", &GameManager::TimerText)
      .Field("TimerImage", &GameManager::TimerImage)
      .Field("CarIn", &GameManager::CarIn)
      .Required()
      .Field("CarOut", &GameManager::CarOut)
      .Required()
      .Field("TutorialCanvas", &GameManager::TutorialCanvas)
      .Required()
      .Field("TutorialPanel", &GameManager::TutorialPanel)
      .Required()
      .Field("ButtonSound", &GameManager::ButtonSound)
      .Field("FailSound", &GameManager::FailSound)
      .Field("SuccessSound", &GameManager::SuccessSound)
      .Field("CutSceneCam", &GameManager::CutSceneCam)
      .Required()
      .Field("CutSceneNo", &GameManager::CutSceneNo)
      .Need(CheckLevelContent)
      .NeedsBeside<PlayerActive>()
      .NeedsBeside<CarInteraction>()
      .NeedsBeside<CLProgress>()
      .NeedsBeside<ft::AudioSource>()
      .Operation("PlayerPosiTion", &GameManager::PlayerPosiTion)
      .Operation("LoadLevel", &GameManager::LoadLevel)
      .Operation("f_StartCutScene", &GameManager::f_StartCutScene)
      .Operation("ShowInfoBox", &GameManager::ShowInfoBox)
      .Operation("HideInfoBox", &GameManager::HideInfoBox)
      .Operation("InfoOK", &GameManager::InfoOK)
      .Operation("HideCanvas", &GameManager::HideCanvas)
      .Operation("ShowCanvas", &GameManager::ShowCanvas)
      .Operation("OnSuccessCam", &GameManager::OnSuccessCam)
      .Operation("LevelComplete", &GameManager::LevelComplete)
      .Operation("LevelUP", &GameManager::LevelUP)
      .Operation("ShowSuccessBox", &GameManager::ShowSuccessBox)
      .Operation("OffSuccessCam", &GameManager::OffSuccessCam)
      .Operation("SuccessNext", &GameManager::SuccessNext)
      .Operation("SuccessRestart", &GameManager::SuccessRestart)
      .Operation("ShowFailedBox", &GameManager::ShowFailedBox)
      .Operation("FailedBox1", &GameManager::FailedBox1)
      .Operation("SkipWindow", &GameManager::SkipWindow)
      .Operation("SkipYes", &GameManager::SkipYes)
      .Operation("SkipNO", &GameManager::SkipNO)
      .Operation("Pause", &GameManager::Pause)
      .Operation("Resume", &GameManager::Resume)
      .Operation("Restart", &GameManager::Restart)
      .Operation("Home", &GameManager::Home)
      .Operation("RateUs", &GameManager::RateUs)
      .Operation("NoRate", &GameManager::NoRate)
      .Operation("NotAvilableOff", &GameManager::NotAvilableOff)
      .Operation("TutorialFun", &GameManager::TutorialFun)
      .Operation("DialogueCheck", &GameManager::DialogueCheck)
      .Operation("ButtonClickSound", &GameManager::ButtonClickSound)
      .Operation("FadeImageOn", &GameManager::FadeImageOn)
      .Operation("FadeImageFalse", &GameManager::FadeImageFalse)
      .Operation("FreezPlayerCar", &GameManager::FreezPlayerCar)
      .Operation("UnFreezPlayerCar", &GameManager::UnFreezPlayerCar)
      .Operation("HideGameGUI", &GameManager::HideGameGUI)
      .Operation("ShowGameGUI", &GameManager::ShowGameGUI)
      // The level identifier is read before the enemy counter copies it.
      .StartOrder(-10);
}
FT_REGISTER_COMPONENT(GameManager);
