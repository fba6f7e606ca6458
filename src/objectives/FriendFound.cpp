/*
 * Counts the friends a seeker's trigger touches and shows a panel for each hit or miss. The count
 * lives in LevelServices as FriendNo: f_FoundFriend raises it, and OffFound reads it again when
 * the panel closes to decide whether the level ends. Either kind of place is destroyed after its
 * message is shown.
 */
#include "objectives/FriendFound.hpp"

#include "platform/Engine.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "services/LevelServices.hpp"
#include "services/TriggerScript.hpp"

namespace {
ft::Button& CloseButton(ft::Image& panel) {
  return *panel.gameObject().Child(1)->Get<ft::Button>();
}
}  // namespace

void FriendFound::OnTriggerEnter(ft::Collider& other) {
  ft::GameObject& place = other.gameObject();
  if (place.CompareTag("Theif")) {
    f_FoundFriend();
    // Listeners accumulate: every friend found adds one more close call.
    CloseButton(*FouundImage).AddListener(*this, [this] { OffFound(); });
    GetEngine().Destroy(place);
  } else if (place.CompareTag("Enemy")) {
    CloseButton(*NoTFOundImage).AddListener(*this, [this] { NotFOundOff(); });
    f_NotFounf();
    GetEngine().Destroy(place);
  }
}

// Raises the count before choosing the text: 1 asks for the next friend, any other value
// congratulates.
void FriendFound::f_FoundFriend() {
  LevelServices& manager = *GM->Get<LevelServices>();
  ++manager.FriendNo;
  ShowMessage(*FouundImage, manager.FriendNo == 1
                                ? "Well Done. Find Next Friend."
                                : "Congratulation you have found all your friends.");
}

void FriendFound::f_NotFounf() {
  ShowMessage(*NoTFOundImage, "OOh Try again.");
}

void FriendFound::ShowMessage(ft::Image& panel, const char* message) {
  ft::GameObject& text = *panel.gameObject().Child(0);
  // The text is set before the panel becomes active, so an old message does not show.
  text.Get<ft::Text>()->text = message;
  panel.gameObject().SetActive(true);
  text.SetActive(true);
}

// Closing at a count of 1 lets the search go on; at 2 it calls StayinParking.
void FriendFound::OffFound() {
  const std::int32_t found = GM->Get<LevelServices>()->FriendNo;
  FouundImage->gameObject().SetActive(false);
  if (found != 1) GM->Get<TriggerScript>()->StayinParking();
}

void FriendFound::NotFOundOff() {
  NoTFOundImage->gameObject().SetActive(false);
}

void FriendFound::Bind(ft::Binder<FriendFound>& b) {
  b.Field("GM", &FriendFound::GM)
      .Field("FouundImage", &FriendFound::FouundImage)
      .Field("NoTFOundImage", &FriendFound::NoTFOundImage)
      .Operation("f_FoundFriend", &FriendFound::f_FoundFriend)
      .Operation("f_NotFounf", &FriendFound::f_NotFounf)
      .Operation("OffFound", &FriendFound::OffFound)
      .Operation("NotFOundOff", &FriendFound::NotFOundOff);
}
FT_REGISTER_COMPONENT(FriendFound);
