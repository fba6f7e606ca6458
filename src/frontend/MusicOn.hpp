#pragma once
#include "platform/Binder.hpp"
#include "platform/Component.hpp"

// The one music object of the run; the sound source on its object plays the music, so a later
// copy removes itself and the music plays on across scenes.
class MusicOn : public ft::Component {
 public:
  // The registered music component, or null.
  static MusicOn* Instance();

  void Awake() override;
  static void Bind(ft::Binder<MusicOn>& b);

 private:
  // Class-wide, as a run plays one engine; the handle carries its world, so the music of an
  // engine that has ended never resolves in a later one.
  static inline ft::Handle instance;
};
