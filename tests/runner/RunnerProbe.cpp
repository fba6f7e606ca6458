/*
 * A component for tests that turns input and calls into stored counts, log lines and engine
 * requests which a scenario can check. Update writes to the store each time it runs, while the
 * other methods are reached by name, through the table in Bind, from button clicks and call steps
 * in a scenario.
 */
#include "runner/RunnerProbe.hpp"

#include "platform/Log.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/ads/AdNetworks.hpp"
#include "platform/media/AudioSource.hpp"

namespace ft {

namespace {
// A key that was not stored yet reads as 0, so the first count is 1.
void Count(SettingsStore& store, const char* key) {
  store.SetInt(key, store.GetInt(key) + 1);
}
}  // namespace

void RunnerProbe::Start() {
  // The delay is read once, here. A scenario can still change ReadyAfter before the first frame,
  // but a later change does not move the call.
  Invoke("Ready", ReadyAfter);
}

void RunnerProbe::Update() {
  const Input& input = GetEngine().GetInput();
  SettingsStore& store = GetEngine().Store();
  Count(store, "Frames");
  // A press counts once however long it lasts, while Sprint below counts each frame it is held.
  if (input.GetButtonDown("Jump")) Count(store, "Jumps");
  if (input.GetButton("Sprint")) Count(store, "SprintFrames");
  // Keeps the latest value, not a count: hundredths cut to an integer, so 0.5 is stored as 50 and
  // a released axis as 0.
  GetEngine().Store().SetInt("Horizontal",
                             static_cast<std::int32_t>(input.GetAxis("Horizontal") * 100));
}

void RunnerProbe::Ready() {
  // Logged before the quit, so a scenario can match the line even when the game ends here.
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
  GetEngine().LoadScene("Second");
}

void RunnerProbe::Leave() {
  GetEngine().Services().Quit();
}

void RunnerProbe::Say(int number) {
  Log("said " + std::to_string(number));
}

void RunnerProbe::Chime() {
  // The probe's own object must carry an AudioSource.
  Get<AudioSource>()->PlayOneShot(SoundClip{"chime"}, 0.5f);
}

void RunnerProbe::Advertise() {
  ads::Networks(GetEngine()).Videos().Initialize("probe");
}

void RunnerProbe::Visit() {
  GetEngine().Services().OpenURL("https://example.org/probe");
}

void RunnerProbe::RemoveCrate() {
  // The scene must still hold a root object named Crate, since the result of the search is
  // dereferenced.
  GetEngine().Destroy(*GetEngine().GetWorld().FindPath("Crate"));
}

// These strings are what scene files and scenarios write, as in RunnerProbe.ReadyAfter or
// RunnerProbe.Say, so renaming one breaks them while the code still compiles.
void RunnerProbe::Bind(Binder<RunnerProbe>& b) {
  b.Field("ReadyAfter", &RunnerProbe::ReadyAfter)
      .Field("QuitWhenReady", &RunnerProbe::QuitWhenReady)
      .Operation("Ready", &RunnerProbe::Ready)
      .Operation("Hello", &RunnerProbe::Hello)
      .Operation("Twice", &RunnerProbe::Twice)
      .Operation("Next", &RunnerProbe::Next)
      .Operation("Leave", &RunnerProbe::Leave)
      .Operation("Say", &RunnerProbe::Say)
      .Operation("Chime", &RunnerProbe::Chime)
      .Operation("Advertise", &RunnerProbe::Advertise)
      .Operation("Visit", &RunnerProbe::Visit)
      .Operation("RemoveCrate", &RunnerProbe::RemoveCrate);
}
FT_REGISTER_COMPONENT(RunnerProbe);

}  // namespace ft
