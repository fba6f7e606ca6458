#pragma once
#include "platform/Binder.hpp"
#include "platform/Component.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

// The coin reward button: adds coins to the stored total at once, without an ad.
class WatchVideo : public ft::Component {
 public:
  ft::Ref<ft::Text> CoinsText;
  ft::Ref<ft::Image> NotAvailPopup;

  void watchvideo();
  void ifvideowatched();
  void ifvideonotwatched();

  static void Bind(ft::Binder<WatchVideo>& b);
};
