#pragma once
#include "platform/Component.hpp"
#include "platform/ui/Image.hpp"

// Hide and seek: the seeker's trigger meets hidden friends ("Theif") and wrong hiding places
// ("Enemy"); the second friend found ends the level once its message is closed.
class FriendFound : public ft::Component {
 public:
  ft::ObjectRef GM;
  // Found and try-again panels: child 0 holds the message, child 1 the close button.
  ft::Ref<ft::Image> FouundImage;
  ft::Ref<ft::Image> NoTFOundImage;

  void f_FoundFriend();
  void f_NotFounf();
  void OffFound();
  void NotFOundOff();
  void OnTriggerEnter(ft::Collider& other) override;

  static void Bind(ft::Binder<FriendFound>& b);

 private:
  static void ShowMessage(ft::Image& panel, const char* message);
};
