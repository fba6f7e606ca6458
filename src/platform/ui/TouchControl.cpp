/*
 * Binds the control's kind, input names and axis value by name and registers the component; no
 * touch is handled here.
 */
#include "platform/ui/TouchControl.hpp"

namespace ft {

void TouchControl::Bind(Binder<TouchControl>& b) {
  b.Field("kind", &TouchControl::kind)
      .Field("inputName", &TouchControl::inputName)
      .Field("horizontalAxis", &TouchControl::horizontalAxis)
      .Field("verticalAxis", &TouchControl::verticalAxis)
      .Field("axisValue", &TouchControl::axisValue);
}
FT_REGISTER_COMPONENT(TouchControl);

}  // namespace ft
