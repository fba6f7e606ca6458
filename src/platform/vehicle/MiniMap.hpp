#pragma once
#include "platform/Component.hpp"

namespace ft {

// The minimap: a top-down view around its followed target, turned with the target's heading,
// drawn by the view inside the object's rectangle.
class MiniMap : public Component {
 public:
  ObjectRef target;
  float viewRadius = 60.0f;  // metres shown from the centre to the edge
  // The place marked with a star (at the map's edge when it lies beyond); set at run time.
  ObjectRef goal;

  void SetTarget(const GameObject* followed) { target = ObjectRef(followed); }
  GameObject* Target() const { return target.Get(); }

  static void Bind(Binder<MiniMap>& b);
};

}  // namespace ft
