/*
 * Puts a question between a button and the operation it guards. Ask keeps the operation's index in
 * pending_, fills in the question and shows the dialog. Answer and Back both clear pending_ and
 * hide the dialog, and Answer runs the operation only for the right choice.
 */
#include "frontend/ParentalGate.hpp"

#include <string>

#include "platform/Log.hpp"
#include "platform/media/AudioSource.hpp"

namespace {
constexpr float kClickVolume = 0.1f;
}  // namespace

void ParentalGate::Ask(int operation) {
  Click();
  // A bad index leaves pending_ and the dialog as they were.
  if (operation < 0 || static_cast<std::size_t>(operation) >= guarded.size()) {
    ft::LogError("ParentalGate on \"" + gameObject().Path() + "\": no guarded operation " +
                 std::to_string(operation));
    return;
  }
  pending_ = operation;
  question_.Next();
  question->text = question_.Text();
  // Stops at the shorter list, so labels and choices may differ in number.
  for (std::size_t i = 0; i < choices.size() && i < question_.Choices().size(); ++i)
    choices[i]->text = std::to_string(question_.Choices()[i]);
  gameObject().SetActive(true);
}

void ParentalGate::Answer(int choice) {
  Click();
  // Copied and cleared before Run, so a second Answer without a new Ask finds -1 and runs nothing.
  const int operation = pending_;
  pending_ = -1;
  gameObject().SetActive(false);
  if (choice == question_.RightChoice() && operation >= 0)
    guarded[static_cast<std::size_t>(operation)].Run();
}

void ParentalGate::Back() {
  Click();
  pending_ = -1;
  gameObject().SetActive(false);
}

void ParentalGate::Click() {
  if (ft::AudioSource* source = Get<ft::AudioSource>())
    source->PlayOneShot(clickSound, kClickVolume);
}

void ParentalGate::Bind(ft::Binder<ParentalGate>& b) {
  b.Field("guarded", &ParentalGate::guarded)
      .Field("question", &ParentalGate::question)
      .Field("choices", &ParentalGate::choices)
      .Field("clickSound", &ParentalGate::clickSound)
      .Operation("Ask", &ParentalGate::Ask)
      .Operation("Answer", &ParentalGate::Answer)
      .Operation("Back", &ParentalGate::Back);
}
FT_REGISTER_COMPONENT(ParentalGate);
