/*
 * Exposes the target and radius by name; `goal` stays unbound.
 */
#include "platform/vehicle/MiniMap.hpp"

namespace ft {

void MiniMap::Bind(Binder<MiniMap>& b) {
  b.Field("target", &MiniMap::target).Field("viewRadius", &MiniMap::viewRadius);
}
FT_REGISTER_COMPONENT(MiniMap);

}  // namespace ft
