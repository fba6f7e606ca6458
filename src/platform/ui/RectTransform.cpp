/*
 * Works out a widget's rectangle by recursing to the nearest ancestor with a RectTransform, then
 * placing anchors, size and pivot within that one. Nothing is cached, so each call follows the
 * current fields.
 */
#include "platform/ui/RectTransform.hpp"

namespace ft {

RectTransform::Rect RectTransform::ScreenRect() const {
  Rect parent{0.0f, 0.0f, kReferenceWidth, kReferenceHeight};
  // Ancestors without a RectTransform are skipped; if none has one, the full reference canvas is
  // the parent.
  for (GameObject* p = gameObject().Parent(); p; p = p->Parent())
    if (const RectTransform* pr = p->Get<RectTransform>()) {
      parent = pr->ScreenRect();
      break;
    }
  const float minX = parent.x + anchorMin.x * parent.width;
  const float minY = parent.y + anchorMin.y * parent.height;
  const float maxX = parent.x + anchorMax.x * parent.width;
  const float maxY = parent.y + anchorMax.y * parent.height;
  const float width = (maxX - minX) + sizeDelta.x;
  const float height = (maxY - minY) + sizeDelta.y;
  const float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
  const float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
  // With the default fields under the full canvas, the pivot lands at (960, 540) and the 100x100
  // rectangle starts at (910, 490).
  return Rect{pivotX - pivot.x * width, pivotY - pivot.y * height, width, height};
}

void RectTransform::Bind(Binder<RectTransform>& b) {
  b.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

FT_REGISTER_COMPONENT(RectTransform);

}  // namespace ft
