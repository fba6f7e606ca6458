#pragma once
#include <string_view>

#include "platform/Math.hpp"

namespace ft {
class CharacterFigure;
class GameObject;
}  // namespace ft

namespace ft::view {

struct DrawList;

// What a character is doing, as far as its drawn pose goes.
enum class Motion { Idle, Walk, Run, Jump, Attack, Eat, Sit, Die };

// The motion a clip or state name stands for ("Scorpion_die", "run", "Attack1"); idle when the
// name says none.
Motion MotionNamed(std::string_view name);
// The motion of a figure's object from its animation state: an Animator's true bools (run,
// walk, and jump while the character is off the ground) first, then the clip an Animation
// plays, then the Animator's last state.
Motion MotionOf(const GameObject& figureObject);

// Adds the primitives of a figure in a motion at an animation time (seconds, scaled by the
// animation speed) placed by root (feet at the origin, facing +z).
void AddFigure(const CharacterFigure& figure, Motion motion, float animationSeconds,
               const Mat4& root, DrawList& out);

}  // namespace ft::view
