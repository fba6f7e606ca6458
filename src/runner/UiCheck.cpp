#include "runner/UiCheck.hpp"

#include <functional>
#include <iostream>
#include <set>

#include "level/GameManager.hpp"
#include "platform/Engine.hpp"
#include "platform/LogCapture.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/ads/SimulatedAdNetworks.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Dialog.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "runner/GameSetup.hpp"
#include "runner/SceneCheck.hpp"
#include "runner/ScreenCheck.hpp"
#include "runner/WindowModule.hpp"
#include "view/AdOverlay.hpp"
#include "view/UiLayout.hpp"
#include "view/UiScene.hpp"

namespace ft::runner {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kMaxSettleFrames = 60 * 60;
constexpr std::int32_t kSelectorSavedLevel = 4;  // finished, open and locked levels at once
constexpr int kLevels = 10;
constexpr float kBannerSeconds = 1.0f;
// The windows a screen is judged in: 16:9 large and small, 4:3 large and small, a phone upright.
constexpr int kWindows[][2] = {{1920, 1080}, {1280, 720}, {1440, 1080}, {800, 600}, {720, 1280}};

class Tour {
 public:
  Tour(const std::filesystem::path& scenesDir, std::ostream& out)
      : engine_(EngineConfig{scenesDir, nullptr}),
        ads_(ads::SimulatedAdNetworks::Install(engine_, ads::AdMode::Ready)),
        out_(out) {}

  Engine& GetEngine() { return engine_; }

  // Opens a scene as a player reaches it with every ad filling: the main menu brings the ad
  // manager, the selector shows the top banner, which stays up on every later screen.
  bool Open(const std::string& scene) {
    for (const std::string& step : {std::string("MainMenu"), std::string("LevelSelector"), scene}) {
      if (!engine_.LoadSceneNow(step)) {
        out_ << "check-ui: " << step << ": the scene cannot be loaded\n";
        ++findings_;
        return false;
      }
      engine_.Frame(kFrameSeconds);
      if (step == scene) return true;
      Seconds(kBannerSeconds);
    }
    return true;
  }
  // Runs frames until done() or the limit; false when the limit came first.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = kMaxSettleFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine_.Frame(kFrameSeconds);
    }
    return done();
  }
  void Seconds(float seconds) {
    for (float t = 0; t < seconds; t += kFrameSeconds) engine_.Frame(kFrameSeconds);
  }

  // Judges the screen as it is now.
  void Judge(const std::string& state) {
    const std::vector<view::WidgetEntry> layered =
        layers_.Layer(view::CollectWidgets(engine_.GetWorld()));
    std::vector<RectTransform::Rect> banners = view::AdOverlay::ShownBanners(engine_);
    std::set<std::string> seen;
    for (const UiFinding& f : ScreenCheck::Check(layered, banners))
      if (seen.insert(f.widget + f.problem).second) Report(state, f.widget, f.problem);
    for (const auto& [width, height] : kWindows) {
      const view::UiLayout layout(width, height);
      for (const view::WidgetEntry& e : layered) {
        if (e.shade) continue;
        const view::ScreenRect r = layout.ToWindow(e.rect);
        const float slack = 1.0f;
        if (r.x < -slack || r.y < -slack || r.x + r.width > float(width) + slack ||
            r.y + r.height > float(height) + slack)
          Report(state, e.object->Path(),
                 "reaches outside a " + std::to_string(width) + "x" + std::to_string(height) +
                     " window");
      }
    }
  }

  // Opens, one after another, each dialog that could open here (closed, its parent shown) and,
  // unless onlyModal, each button or readout the game shows on its own (a level's action
  // button, the car buttons, a health bar, the timer), judging the screen with it.
  void JudgeEachHidden(const std::string& state, bool onlyModal = false) {
    std::vector<GameObject*> hidden;
    for (GameObject* root : engine_.GetWorld().Roots()) Hidden(*root, hidden);
    std::erase_if(hidden, [&](const GameObject* o) {
      const Dialog* dialog = o->Get<Dialog>();
      return onlyModal ? !(dialog && dialog->modal) : !(dialog || ShownByTheGame(*o));
    });
    for (GameObject* o : hidden) {
      layers_.Layer(view::CollectWidgets(engine_.GetWorld()));
      o->SetActive(true);
      Judge(state + ", " + o->Path() + " shown");
      o->SetActive(false);
    }
  }

  int Findings() const { return findings_; }

 private:
  void Report(const std::string& state, const std::string& widget, const std::string& problem) {
    out_ << "check-ui: " << state << ": " << widget << ": " << problem << '\n';
    ++findings_;
  }
  static bool ShownByTheGame(const GameObject& o) {
    const Image* image = o.Get<Image>();
    return o.Get<Button>() || o.Get<Slider>() ||
           (image && (image->sprite == "bar" || image->sprite == "timer" ||
                      image->sprite.find("panel") != std::string::npos));
  }
  static void Hidden(GameObject& o, std::vector<GameObject*>& out) {
    const bool parentShown = !o.Parent() || o.Parent()->ActiveInHierarchy();
    if (!o.ActiveSelf()) {
      if (parentShown && o.Get<RectTransform>() && (o.Parent() || o.Get<Dialog>()))
        out.push_back(&o);
      return;
    }
    for (GameObject* child : o.Children()) Hidden(*child, out);
  }

  Engine engine_;
  ads::SimulatedAdNetworks& ads_;
  view::UiSceneLayers layers_;
  std::ostream& out_;
  int findings_ = 0;
};

bool Shown(Engine& engine, const char* path) {
  const GameObject* o = engine.GetWorld().FindPath(path);
  return o && o->ActiveInHierarchy();
}

int TourMainMenu(const std::filesystem::path& dir, std::ostream& out) {
  Tour tour(dir, out);
  if (!tour.Open("MainMenu")) return tour.Findings();
  tour.Judge("MainMenu booting");
  tour.RunUntil([&] { return Shown(tour.GetEngine(), "MainCanvas"); });
  tour.Seconds(1.0f);
  tour.Judge("MainMenu");
  tour.JudgeEachHidden("MainMenu");
  return tour.Findings();
}

int TourScreen(const std::filesystem::path& dir, const std::string& scene, std::ostream& out) {
  Tour tour(dir, out);
  tour.GetEngine().Store().SetInt(ft::store_key::kSavedLevel, kSelectorSavedLevel);
  if (!tour.Open(scene)) return tour.Findings();
  tour.Judge(scene + " opening");
  // A loading screen hands over to the next scene: it is judged as it opens.
  for (int i = 0; i < 3 * 60 && tour.GetEngine().CurrentScene() == scene; ++i)
    tour.GetEngine().Frame(kFrameSeconds);
  if (tour.GetEngine().CurrentScene() != scene) return tour.Findings();
  tour.Judge(scene);
  tour.JudgeEachHidden(scene);
  return tour.Findings();
}

int TourLevel(const std::filesystem::path& dir, int level, bool leftHanded, std::ostream& out) {
  Tour tour(dir, out);
  Engine& engine = tour.GetEngine();
  engine.Store().SetInt(ft::store_key::kLevel, level);
  engine.Store().SetInt(ft::store_key::kLeftHanded, leftHanded ? 1 : 0);
  const std::string name =
      "MainScene level " + std::to_string(level) + (leftHanded ? " left-handed" : "");
  if (!tour.Open("MainScene")) return tour.Findings();
  tour.Judge(name + " opening shot");
  if (!tour.RunUntil([&] { return Shown(engine, "Dialogs/InfoBox"); }, 20 * 60)) {
    out << "check-ui: " << name << ": the info box never opened\n";
    return tour.Findings() + 1;
  }
  tour.Judge(name + " info box");
  // Escape opens the pause box over the info box.
  tour.JudgeEachHidden(name + " info box", true);
  engine.GetWorld().FindPath("Dialogs/InfoBox/OK")->Get<Button>()->Press();
  tour.Seconds(4.0f);
  tour.Judge(name + " playing");
  tour.JudgeEachHidden(name + " playing");
  // The level's end as the player sees it: the success box with the success banner beside it.
  engine.GetWorld().FindFirst<GameManager>()->ShowSuccessBox();
  tour.Judge(name + " success");
  return tour.Findings();
}

}  // namespace

int UiCheck::Run(const std::filesystem::path& scenesDir, std::ostream& out) {
  // The game's own log lines are no findings.
  const LogCapture quiet;
  int findings = 0;
  for (const std::string& scene : SceneCheck::SceneNames(scenesDir)) {
    if (scene == "MainScene")
      for (bool leftHanded : {false, true})
        for (int level = 0; level < kLevels; ++level)
          findings += TourLevel(scenesDir, level, leftHanded, out);
    else if (scene == "MainMenu")
      findings += TourMainMenu(scenesDir, out);
    else
      findings += TourScreen(scenesDir, scene, out);
  }
  out << "check-ui: " << findings << " finding" << (findings == 1 ? "" : "s") << '\n';
  return findings == 0 ? 0 : 1;
}

}  // namespace ft::runner

int FieldTripRunUiCheck(const ft::runner::RunOptions& options,
                        const std::filesystem::path& executable) {
  const ft::runner::RunPlan plan = ft::runner::PlanRun(options, nullptr, executable);
  return ft::runner::UiCheck::Run(plan.scenesDir, std::cout);
}
