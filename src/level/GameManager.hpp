#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/SoundClip.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/media/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "services/LevelServices.hpp"

// Runs one level of "MainScene": its start up to the info box, the in-level dialogs, success
// and failure, and the services the objective scripts and the actors call.
class GameManager : public LevelServices {
 public:
  // One level's opening shot: its own camera (levels 0 to 3) or the shared camera's path.
  struct StartCutScene {
    ft::Ref<ft::Camera> CutSceneCam;
    ft::ObjectRef StartPoint;
    ft::ObjectRef TargetPoint;
    float TimeOfScene = 3.0f;
    static void Bind(ft::Binder<StartCutScene>& b);
  };

 private:
  std::string key{ft::store_key::kLevel};

 public:
  std::int32_t T_Score = 0;
  std::int32_t PlayerHealth = 0;
  std::int32_t TextureNo = 0;
  float TimeCount = 60.0f;
  bool LowHealth = false;
  bool successbool = false;
  bool stopbool = true;
  bool StartScene = false;
  std::vector<ft::ObjectRef> Levels;
  std::vector<ft::ObjectRef> PlayerSpawnPosition;
  ft::ObjectRef HealthBar;
  ft::ObjectRef RainEffect;
  std::vector<ft::ObjectRef> CarStartPosition;
  ft::Ref<ft::Image> ParkingFill;
  ft::ObjectRef SuccessBox;
  ft::ObjectRef FailedBox;
  ft::ObjectRef PauseBox;
  ft::ObjectRef SkipBox;
  ft::ObjectRef RateBox;
  ft::ObjectRef InfoBox;
  ft::ObjectRef VideoNotAvailPopup;
  ft::Ref<ft::Text> InfoText;
  ft::Ref<ft::Text> HealthText;
  ft::Ref<ft::Button> levelup;
  ft::Ref<ft::Canvas> ButonsCanvas;
  ft::Ref<ft::Text> TimerText;
  ft::Ref<ft::Image> TimerImage;
  ft::Ref<ft::Canvas> TutorialCanvas;
  std::vector<ft::ObjectRef> TutorialPanel;
  ft::SoundClip ButtonSound;
  ft::SoundClip FailSound;
  ft::SoundClip SuccessSound;
  ft::Ref<ft::Camera> CutSceneCam;
  std::vector<StartCutScene> CutSceneNo;

  // Engine hooks: the start sequence, the per-frame checks, the success banner on leaving.
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Level start and the info box.
  void PlayerPosiTion();
  void LoadLevel();
  void f_StartCutScene();
  void ShowInfoBox();
  void HideInfoBox();
  void InfoOK();
  void HideCanvas();
  void ShowCanvas();

  // Success.
  void OnSuccessCam() override;
  void LevelComplete();
  void LevelUP();
  void ShowSuccessBox();
  void OffSuccessCam();
  void SuccessNext();
  void SuccessRestart();

  // Failure and skip.
  void ShowFailedBox() override;
  void FailedBox1();
  void SkipWindow();
  void SkipYes();
  void SkipNO();

  // Pause and leaving.
  void Pause();
  void Resume();
  void Restart();
  void Home();

  // Rating, popup, tutorial pages.
  void RateUs();
  void NoRate();
  void NotAvilableOff();
  void TutorialFun(int i);

  // The dialogue panel's next-line button: the click, then the next line of the conversation
  // entered last, if one is still open.
  void DialogueCheck();

  // Services for the objective scripts and the actors.
  void ButtonClickSound();
  void FadeImageOn() override;
  void FadeImageFalse() override;
  void FreezPlayerCar() override;
  void UnFreezPlayerCar() override;
  void HideGameGUI() override;
  void ShowGameGUI() override;

  static void Bind(ft::Binder<GameManager>& b);

 private:
  void AdsCode();
  ft::GameObject* SuccessCamera() const;
  StartCutScene& Record();
};
