/*
 * Shows and hides one object, with Open and Close adding a click sound on top; Close goes through
 * Hide, so both ways of closing end in the same state.
 */
#include "frontend/DialogSwitch.hpp"

#include "platform/media/AudioSource.hpp"

namespace {
constexpr float kClickVolume = 0.1f;
}  // namespace

void DialogSwitch::Open() {
  Click();
  dialog->SetActive(true);
}

void DialogSwitch::Close() {
  Click();
  Hide();
}

void DialogSwitch::Hide() {
  dialog->SetActive(false);
}

void DialogSwitch::Click() {
  // An object without an audio source still opens and closes its dialog, just silently.
  if (ft::AudioSource* source = Get<ft::AudioSource>())
    source->PlayOneShot(clickSound, kClickVolume);
}

void DialogSwitch::Bind(ft::Binder<DialogSwitch>& b) {
  b.Field("dialog", &DialogSwitch::dialog)
      .Field("clickSound", &DialogSwitch::clickSound)
      .Operation("Open", &DialogSwitch::Open)
      .Operation("Close", &DialogSwitch::Close)
      .Operation("Hide", &DialogSwitch::Hide);
}
FT_REGISTER_COMPONENT(DialogSwitch);
