#pragma once
#include "platform/Binder.hpp"
#include "platform/Component.hpp"

// The one music object of the run; the sound source on its object plays the music, so a later
// copy removes itself and the music plays on across scenes.
class MusicOn : public ft::Component {
 public:
  // The world's registered music component, or null.
  static MusicOn* Instance(ft::World& world);

  void Awake() override;
  static void Bind(ft::Binder<MusicOn>& b);
};
