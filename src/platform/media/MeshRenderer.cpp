/*
 * Lists the shape, colour and shadow flag with the component binder under their field names, and
 * registers the component type.
 */
#include "platform/media/MeshRenderer.hpp"

namespace ft {

void MeshRenderer::Bind(Binder<MeshRenderer>& b) {
  b.Field("shape", &MeshRenderer::shape)
      .Field("color", &MeshRenderer::color)
      .Field("castShadow", &MeshRenderer::castShadow);
}
FT_REGISTER_COMPONENT(MeshRenderer);

}  // namespace ft
