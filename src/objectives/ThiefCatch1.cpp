/*
 * Registers ThiefCatch1 under its own name with the bindings shared through BindCatcher.
 */
#include "objectives/ThiefCatch1.hpp"

void ThiefCatch1::Bind(ft::Binder<ThiefCatch1>& b) {
  BindCatcher(b);
}
FT_REGISTER_COMPONENT(ThiefCatch1);
