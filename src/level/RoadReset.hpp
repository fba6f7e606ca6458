#pragma once
#include <vector>

#include "level/ResetRules.hpp"
#include "platform/Component.hpp"

// Puts its object (the player's car, a walker) back on the nearest road or path, facing along
// it, when it is lost: fallen below the ground, outside the town, on its side, or pinned. The
// screen fades out and in around the move; nothing else changes, so the level goes on where it
// was. Its roads and paths are the children of the `Ways` groups.
class RoadReset : public ft::Component {
 public:
  std::vector<ft::ObjectRef> Ways;
  ft::ObjectRef FadeImage;
  ft::Vec2 townMin{-1e9f};
  ft::Vec2 townMax{1e9f};
  float fadeSeconds = 0.5f;

  // How many times it has put its object back (for tests and the log of a play-through).
  int Resets() const { return resets_; }

  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;
  static void Bind(ft::Binder<RoadReset>& b);

 private:
  ResetSample Sample() const;
  ft::Sequence PutBack();
  void Place();

  ResetRules rules_;
  bool resetting_ = false;
  int resets_ = 0;
};
