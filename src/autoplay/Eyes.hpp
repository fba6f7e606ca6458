#pragma once
#include "autoplay/Sight.hpp"
#include "view/UiScene.hpp"

namespace ft {
class Engine;
}

namespace ft::autoplay {

// Looks at the running game as a player does: the widgets drawn on screen by the view's own
// layering (so a covered button is not seen), the way shown by the level's guide, and the
// people and things standing in the world.
class Eyes {
 public:
  Sight Look(Engine& engine);

 private:
  void LookAtScreen(Engine& engine, Sight& sight);
  void LookAtLevel(Engine& engine, Sight& sight) const;

  view::UiSceneLayers layers_;
};

}  // namespace ft::autoplay
