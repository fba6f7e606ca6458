#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.hpp"

namespace ft {
class GameObject;
}

namespace ft::autoplay {

// How far apart two places are over the ground, heights left out.
inline float Distance(Vec3 a, Vec3 b) {
  return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// Where someone stands and which way they face, level.
struct Body {
  Vec3 at{0.0f};
  Vec3 forward{0.0f, 0.0f, 1.0f};
  Vec3 right{1.0f, 0.0f, 0.0f};
};

// A button on screen that a finger could press now.
struct ShownButton {
  GameObject* object = nullptr;
  std::string label;  // the text written on it, empty for a picture alone
};

// What the player sees at one moment: the screen they are on, the buttons they could press, the
// level's step line and goal arrow, and the people and things in view. Nothing the screen does
// not show.
struct Sight {
  std::string screen;
  std::vector<ShownButton> buttons;  // later ones lie on top
  std::optional<std::string> stepLine;
  // Where the goal is: the glow standing on it, or the minimap's star while it is on the map.
  std::optional<Vec3> goal;
  // Which way the arrow over the player points, level.
  std::optional<Vec3> arrow;
  // Whoever the player steers now: the walker, or the car while they drive.
  std::optional<Body> me;
  bool inCar = false;
  // The player's car, wherever it stands in view.
  std::optional<Vec3> car;
  // Creatures that strike (with a health bar over them) and the companions they go for.
  std::vector<Vec3> chasers;
  std::vector<Vec3> companions;
  bool fading = false;   // the screen is dark or going dark
  bool success = false;  // the "Well done!" box is up
  bool failed = false;   // the level-failed box is up

  // The pressable button with this label, the top-most one when there are several.
  const ShownButton* Button(std::string_view label) const;
};

}  // namespace ft::autoplay
