#include "runner/RunnerProbe.hpp"

#include "platform/Log.hpp"
#include "platform/SettingsStore.hpp"

namespace ft {

namespace {
void Count(const char* key) {
  SettingsStore& store = Engine::Get().Store();
  store.SetInt(key, store.GetInt(key) + 1);
}
}  // namespace

void RunnerProbe::Start() {
  Invoke("Ready", ReadyAfter);
}

void RunnerProbe::Update() {
  const Input& input = Engine::Get().GetInput();
  Count("Frames");
  if (input.GetButtonDown("Jump")) Count("Jumps");
  if (input.GetButton("Sprint")) Count("SprintFrames");
  Engine::Get().Store().SetInt("Horizontal",
                               static_cast<std::int32_t>(input.GetAxis("Horizontal") * 100));
}

void RunnerProbe::Ready() {
  Log("ready");
  if (QuitWhenReady) Leave();
}

void RunnerProbe::Hello() {
  Log("hello");
}

void RunnerProbe::Twice() {
  Log("first");
  Log("second");
}

void RunnerProbe::Next() {
  Engine::Get().LoadScene("Second");
}

void RunnerProbe::Leave() {
  Engine::Get().Services().Quit();
}

void RunnerProbe::Bind(Binder<RunnerProbe>& b) {
  b.Field("ReadyAfter", &RunnerProbe::ReadyAfter)
      .Field("QuitWhenReady", &RunnerProbe::QuitWhenReady)
      .Operation("Ready", &RunnerProbe::Ready)
      .Operation("Hello", &RunnerProbe::Hello)
      .Operation("Twice", &RunnerProbe::Twice)
      .Operation("Next", &RunnerProbe::Next)
      .Operation("Leave", &RunnerProbe::Leave);
}
FT_REGISTER_COMPONENT(RunnerProbe);

}  // namespace ft
