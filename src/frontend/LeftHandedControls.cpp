/*
 * Polls the stored setting and flips the listed rectangles when it differs from the side last
 * applied. Mirroring twice restores the layout, so one function serves both directions, provided
 * it runs once per change; mirrored_ ensures that.
 */
#include "frontend/LeftHandedControls.hpp"

#include "platform/Engine.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {
// The rectangle as seen in a mirror standing upright in the middle of its parent.
void Mirror(ft::RectTransform& r) {
  // Kept because the next line overwrites it. Anchors 0.1 to 0.3 become 0.7 to 0.9, with min still
  // below max.
  const float minX = r.anchorMin.x;
  r.anchorMin.x = 1.0f - r.anchorMax.x;
  r.anchorMax.x = 1.0f - minX;
  r.pivot.x = 1.0f - r.pivot.x;
  r.anchoredPosition.x = -r.anchoredPosition.x;
}
}  // namespace

void LeftHandedControls::Update() {
  const bool left = GetEngine().Store().GetInt(ft::store_key::kLeftHanded) != 0;
  if (left == mirrored_) return;
  mirrored_ = left;
  for (const ft::ObjectRef& control : controls)
    if (control)
      if (ft::RectTransform* rect = control->Get<ft::RectTransform>()) Mirror(*rect);
}

void LeftHandedControls::Bind(ft::Binder<LeftHandedControls>& b) {
  b.Field("controls", &LeftHandedControls::controls);
}
FT_REGISTER_COMPONENT(LeftHandedControls);
