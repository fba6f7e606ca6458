/*
 * Drives the game one frame at a time: queued input, starts, fixed steps, updates, due calls, late
 * updates, removals and last a scene change. Delayed work goes to the scheduler with a due time in
 * game time, so it stands still while the game is held or the time scale is zero. Scene loads,
 * immediate or spread over frames, end in one shared replacement step.
 */
#include "platform/Engine.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/Log.hpp"
#include "platform/MemorySettingsStore.hpp"
#include "platform/SceneBuild.hpp"
#include "platform/navigation/Navigation.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/speech/SpeechRequests.hpp"
#include "platform/ui/Button.hpp"

namespace ft {

namespace {
// Objects an asynchronous load builds per frame.
constexpr std::size_t kAsyncObjectsPerFrame = 400;
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  if (config_.store) {
    store_ = config_.store;
  } else {
    ownedStore_ = std::make_unique<MemorySettingsStore>();
    store_ = ownedStore_.get();
  }
  // Systems are called in the order they were added, so physics comes first in each pass.
  AddSystem(std::make_unique<PhysicsWorld>(*this));
  AddSystem(std::make_unique<SpeechRequests>(world_));
  AddSystem(std::make_unique<Navigation>(*this));
}

Engine::~Engine() {
  // An unfinished build was given world_ and parseMemory_, so it goes while both still exist.
  asyncBuild_.reset();
}

void Engine::Frame(float realSeconds) {
  // The tap comes before everything else because it may change both the input and the frame's
  // length.
  if (inputTap_) realSeconds = inputTap_->BeforeFrame(input_, realSeconds);
  for (auto& system : systems_) system->RealTimeUpdate(realSeconds);
  input_.Snapshot();
  // Also while held: the close button of a full-screen ad is what ends the hold.
  DispatchQueuedInput();
  // A held frame leaves the clock and frame count alone, and a requested scene change waits for
  // the release.
  if (IsHeld()) return;
  BeginFrame(realSeconds);
  // Starts run twice so that nothing misses a hook: what came to life since the last frame (a
  // scene load, a pressed button, a late update) starts before its first fixed step, and what
  // woke during the fixed steps (an object a trigger switched on) before its first update.
  world_.RunStarts();
  RunFixedSteps();
  world_.RunStarts();
  RunHook<&Component::Update>(world_.Updaters());
  // Delayed calls and sequences that are due, in due-time order.
  scheduler_.RunDue(time_, frame_, world_);
  RunHook<&Component::LateUpdate>(world_.LateUpdaters());
  for (auto& system : systems_) system->EndOfFrame();
  world_.FlushRemovals();
  ApplySceneChange();
}

void Engine::DispatchQueuedInput() {
  pressedButtons_.clear();
  for (const UiEvent& event : input_.TakeQueued()) {
    if (event.kind != UiEvent::Kind::PressButton) {
      for (auto& system : systems_) system->OnUiEvent(event);
      continue;
    }
    // The target is looked up at dispatch; a press whose object is gone or has no Button is
    // dropped.
    GameObject* object = world_.Resolve(event.target);
    Button* button = object ? object->Get<Button>() : nullptr;
    if (button && button->Press()) pressedButtons_.push_back(event.target);
  }
}

void Engine::BeginFrame(float realSeconds) {
  ++frame_;
  unscaledDeltaTime_ = std::max(0.0f, realSeconds);
  // The cap applies after scaling: 0.25 s at scale 2 would be 0.5 s and is cut to a third of a
  // second.
  deltaTime_ = std::min(unscaledDeltaTime_ * timeScale_, kMaxFrameTime);
  time_ += deltaTime_;
}

void Engine::RunFixedSteps() {
  if (timeScale_ <= 0.0f) return;
  // Time short of a full step carries over: from zero, a 0.05 s frame runs two steps and leaves
  // about 0.01 s.
  fixedAccumulator_ += deltaTime_;
  int steps = 0;
  // A small tolerance keeps a 0.02 s frame from missing its step to rounding.
  while (fixedAccumulator_ >= kFixedStep - 1e-6f && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= kFixedStep;
    ++steps;
    // While this is set, DeltaTime() returns the fixed step to hooks and systems alike.
    inFixedStep_ = true;
    RunHook<&Component::FixedUpdate>(world_.FixedUpdaters());
    for (auto& system : systems_) system->FixedStep(kFixedStep);
    inFixedStep_ = false;
  }
  // After a full quota of steps, at most one step of backlog is kept, so slow frames can't pile up
  // work.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, kFixedStep);
  // The tolerance above can leave the remainder just below zero, which would make
  // FixedStepFraction() negative.
  if (fixedAccumulator_ < 0.0f) fixedAccumulator_ = 0.0f;
}

template <void (Component::*hook)()>
void Engine::RunHook(const std::vector<Component*>& live) {
  const std::size_t n = live.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = live[i];
    // Checked right before each call, so a component disabled by an earlier hook in this pass is
    // skipped.
    if (c->Started() && c->IsActiveAndEnabled()) (c->*hook)();
  }
}

void Engine::Invoke(Component& component, std::string_view operation, float delaySeconds,
                    int argument) {
  // The name is resolved now, so a wrong one stops the program at the call and not when the delay
  // ends.
  const OperationInfo* op = component.Type().FindOperation(operation);
  if (!op) {
    std::fprintf(stderr, "%s has no operation \"%.*s\"\n", component.Type().name.c_str(),
                 static_cast<int>(operation.size()), operation.data());
    std::abort();
  }
  scheduler_.Call(component.GetHandle(), *op, argument, Scheduler::DueAfter(time_, delaySeconds),
                  frame_);
}

void Engine::Destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds <= 0.0f)
    world_.Remove(object);
  else
    scheduler_.Remove(object.GetHandle(), Scheduler::DueAfter(time_, delaySeconds), frame_);
}

void Engine::StartSequence(Component& owner, Sequence sequence) {
  // A sequence that finished without waiting has nothing left to schedule.
  if (sequence.Done()) return;
  const double due = Scheduler::DueAfter(time_, sequence.WaitSeconds());
  scheduler_.Resume(owner.GetHandle(), owner.gameObject().DeactivationCount(), std::move(sequence),
                    due, frame_);
}

GameObject& Engine::Instantiate(const GameObject& original, Vec3 position, Quat rotation) {
  return world_.Copy(original, position, rotation);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  world_.MakePersistent(object);
}

void Engine::LoadScene(std::string_view name) {
  requestedScene_ = std::string(name);
  asyncBuild_.reset();
  // Callers may still hold this load; marking it failed tells them it will not finish.
  if (asyncLoad_) asyncLoad_->failed_ = true;
  asyncLoad_.reset();
}

std::shared_ptr<const AsyncSceneLoad> Engine::LoadSceneAsync(std::string_view name) {
  asyncBuild_ =
      std::make_unique<SceneBuild>(world_, parseMemory_, config_.scenesDir, std::string(name));
  asyncLoad_ = std::make_shared<AsyncSceneLoad>();
  asyncLoad_->sceneName_ = std::string(name);
  return asyncLoad_;
}

bool Engine::LoadSceneNow(std::string_view name) {
  SceneBuild build(world_, parseMemory_, config_.scenesDir, std::string(name));
  return BuildAndReplace(build);
}

bool Engine::LoadSceneFromText(std::string_view text, std::string_view sceneName) {
  SceneBuild build(world_, parseMemory_, config_.scenesDir, std::string(sceneName),
                   std::string(text));
  return BuildAndReplace(build);
}

bool Engine::BuildAndReplace(SceneBuild& build) {
  build.Finish();
  // Checked before Replace, so a failed build leaves the current scene in place.
  if (build.Failed()) {
    LogError(build.Error());
    return false;
  }
  Replace(build);
  return true;
}

void Engine::Replace(SceneBuild& build) {
  world_.ClearScene();
  for (GameObject* root : build.TemplateRoots()) world_.MarkTemplate(*root);
  build.Release();
  // Set before the new objects come to life, so code running then already reads the new name from
  // CurrentScene().
  currentScene_ = build.SceneName();
  world_.BringToLife(build.Roots());
  for (auto& system : systems_) system->SceneLoaded();
}

void Engine::ApplySceneChange() {
  if (requestedScene_) {
    const std::string name = std::move(*requestedScene_);
    // Cleared before loading, so a scene requested during the load is kept for the next frame.
    requestedScene_.reset();
    LoadSceneNow(name);
    return;
  }
  if (!asyncBuild_) return;
  asyncBuild_->Step(kAsyncObjectsPerFrame);
  asyncLoad_->progress_ = asyncBuild_->Progress();
  if (asyncBuild_->Failed()) {
    LogError(asyncBuild_->Error());
    asyncLoad_->failed_ = true;
    asyncBuild_.reset();
    asyncLoad_.reset();
    return;
  }
  if (!asyncBuild_->Done()) return;
  // Both are moved out first, so a load started during Replace can't destroy the build in use or
  // be overwritten by it.
  std::unique_ptr<SceneBuild> build = std::move(asyncBuild_);
  std::shared_ptr<AsyncSceneLoad> load = std::move(asyncLoad_);
  load->progress_ = 1.0f;
  load->done_ = true;
  Replace(*build);
}

void Engine::Hold(const void* holder) {
  // Each holder counts once however often it calls, so one Release undoes repeated Holds; frames
  // resume when the last holder is gone.
  if (std::find(holders_.begin(), holders_.end(), holder) == holders_.end())
    holders_.push_back(holder);
}

void Engine::Release(const void* holder) {
  std::erase(holders_, holder);
}

}  // namespace ft
