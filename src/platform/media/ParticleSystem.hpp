#pragma once
#include <string>

#include "platform/Component.hpp"

namespace ft {

// A particle effect as recorded state: playing or stopped. The view draws it by its kind.
class ParticleSystem : public Component {
 public:
  std::string effect = "glow";  // "glow" (checkpoint and marker columns), "rain", "sparkle"
  glm::vec4 color{1.0f, 0.85f, 0.2f, 0.8f};
  float radius = 1.0f;
  float height = 3.0f;
  bool playOnAwake = true;

  void Play(bool withChildren = true);
  // Stops the effect, and those on the descendants unless told otherwise.
  void Stop(bool withChildren = true);
  bool IsPlaying() const { return playing_; }

  void Awake() override;
  static void Bind(Binder<ParticleSystem>& b);

 private:
  void SetPlaying(bool playing, bool withChildren);
  bool playing_ = false;
};

}  // namespace ft
