/*
 * Binds the modal flag by name and registers the component.
 */
#include "platform/ui/Dialog.hpp"

namespace ft {

void Dialog::Bind(Binder<Dialog>& b) {
  b.Field("modal", &Dialog::modal);
}
FT_REGISTER_COMPONENT(Dialog);

}  // namespace ft
