#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AppServices.hpp"
#include "platform/EngineSystem.hpp"
#include "platform/Input.hpp"
#include "platform/InputTap.hpp"
#include "platform/SceneBuild.hpp"
#include "platform/Scheduler.hpp"
#include "platform/Sequence.hpp"
#include "platform/World.hpp"

namespace ft {

class SettingsStore;

// An asynchronous scene load: progress 0..1 and a done flag. The scene replaces the current
// one at the end of the frame in which its build finishes.
class AsyncSceneLoad {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool Failed() const { return failed_; }
  const std::string& SceneName() const { return sceneName_; }

 private:
  friend class Engine;
  std::string sceneName_;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
};

struct EngineConfig {
  // Where scene files NAME.json are found.
  std::filesystem::path scenesDir = FIELDTRIP_SOURCE_DIR "/scenes";
  // The settings store; null gives an in-memory store owned by the engine.
  SettingsStore* store = nullptr;
};

// Owns game time, the world, the scheduler, input and the scene, and runs one frame at a time.
class Engine {
 public:
  static constexpr float kFixedStep = 0.02f;
  // A slow frame counts in full up to a third of a second; longer ones play slower rather
  // than jump.
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;
  // Enough steps for the longest frame plus the remainder carried from the one before.
  static constexpr int kMaxFixedStepsPerFrame = static_cast<int>(kMaxFrameTime / kFixedStep) + 1;

  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Runs one frame of realSeconds of real time.
  void Frame(float realSeconds);

  World& GetWorld() { return world_; }
  Input& GetInput() { return input_; }
  SettingsStore& Store() { return *store_; }
  AppServices& Services() { return services_; }
  Scheduler& GetScheduler() { return scheduler_; }

  // Time. DeltaTime is the frame's game time (real × scale, capped), or the fixed step while
  // fixed updates and physics run.
  float DeltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  double Time() const { return time_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  std::uint64_t FrameCount() const { return frame_; }
  // How far game time has run past the last fixed step, as a share of a step (0..1): the view
  // draws rigid bodies that far between their last two physics poses.
  float FixedStepFraction() const { return std::min(fixedAccumulator_ / kFixedStep, 1.0f); }

  // Runs the named operation of a component after delaySeconds of game time. An unknown name
  // is a programming error and stops the program with its name.
  void Invoke(Component& component, std::string_view operation, float delaySeconds,
              int argument = 0);
  // Removes an object at the end of this frame, or after delaySeconds of game time.
  void Destroy(GameObject& object, float delaySeconds = 0.0f);
  // Starts a sequence owned by a component; it has already run to its first wait.
  void StartSequence(Component& owner, Sequence sequence);
  // Copies a template at a world position and rotation; the copy wakes inside this call.
  GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation);
  // Keeps a root object (and its tree) across scene loads.
  void DontDestroyOnLoad(GameObject& object);

  // Replaces the scene with scenes/NAME.json at the end of this frame. A file that cannot be
  // loaded is reported in the log and the current scene stays.
  void LoadScene(std::string_view name);
  // Starts loading a scene over the next frames; it replaces the current one when built.
  std::shared_ptr<const AsyncSceneLoad> LoadSceneAsync(std::string_view name);
  // Loads a scene at once, outside a frame (the runner's first scene, tests). False on error.
  bool LoadSceneNow(std::string_view name);
  // Loads a scene from JSON text at once (tests). False on error, reported in the log.
  bool LoadSceneFromText(std::string_view text, std::string_view sceneName = "test");
  const std::string& CurrentScene() const { return currentScene_; }
  const std::filesystem::path& ScenesDir() const { return config_.scenesDir; }

  // Full-screen ads hold the game: while any holder is set, frames advance nothing but the
  // systems' real-time update.
  void Hold(const void* holder);
  void Release(const void* holder);
  bool IsHeld() const { return !holders_.empty(); }
  // The buttons the last frame's queued presses reached.
  const std::vector<Handle>& PressedButtons() const { return pressedButtons_; }

  // A recorder or replay of every frame's input; null for none. Not owned.
  void SetInputTap(InputTap* tap) { inputTap_ = tap; }

  // Systems that take part in the frame (physics, ad networks); the engine owns them.
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

 private:
  void BeginFrame(float realSeconds);
  void DispatchQueuedInput();
  void RunFixedSteps();
  // Runs a hook of every started, active and enabled component in the list, in list order.
  // By count: components that come to life during the loop join from the next one. The hook
  // is a template argument, so each loop makes a plain virtual call.
  template <void (Component::*hook)()>
  static void RunHook(const std::vector<Component*>& live);
  void ApplySceneChange();
  // Finishes a build and replaces the scene with it; a rejected build is logged.
  bool BuildAndReplace(SceneBuild& build);
  void Replace(SceneBuild& build);

  EngineConfig config_;
  World world_{*this};
  Input input_;
  Scheduler scheduler_;
  AppServices services_;
  std::unique_ptr<SettingsStore> ownedStore_;
  SettingsStore* store_ = nullptr;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<const void*> holders_;
  std::vector<Handle> pressedButtons_;
  InputTap* inputTap_ = nullptr;

  double time_ = 0.0;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float timeScale_ = 1.0f;
  float fixedAccumulator_ = 0.0f;
  bool inFixedStep_ = false;
  std::uint64_t frame_ = 0;

  std::string currentScene_;
  std::optional<std::string> requestedScene_;
  SceneParseMemory parseMemory_;  // declared first: it outlives the build below
  std::unique_ptr<SceneBuild> asyncBuild_;
  std::shared_ptr<AsyncSceneLoad> asyncLoad_;
};

}  // namespace ft
