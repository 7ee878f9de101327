/*
 * Turns anchored layout rectangles into real ones. The rectangle is worked out in reference units,
 * climbing recursively from the object to its nearest ancestor with a UiRect, or to the whole
 * screen. Only screenRect then multiplies by the canvas scale, so nothing is scaled twice.
 */
#include "engine/ui/UiRect.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/render/Screen.h"

namespace engine {

// With a 1280 x 720 parent and the default members, lo and hi are both (640, 360), the size is 100
// x 100 and the corner is (590, 310).
Rect UiRect::rectIn(const Rect& parent) const {
  Vec2 lo(parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y);
  Vec2 hi(parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y);
  Vec2 size = (hi - lo) + sizeDelta;
  // The pivot sits at the anchors' reference point (interpolated by the pivot) plus the position.
  Vec2 ref = lo + (hi - lo) * pivot;
  Vec2 pivotAt = ref + anchoredPosition;
  Vec2 corner = pivotAt - size * pivot;
  return Rect{corner.x, corner.y, size.x, size.y};
}

float canvasScale(float width, float height) {
  // A scale of 1 for an empty screen keeps referenceRect from dividing by zero.
  if (width <= 0 || height <= 0) return 1;
  return std::min(width / kReferenceWidth, height / kReferenceHeight);
}

Rect UiRect::referenceRect() const {
  const float w = static_cast<float>(screen::width()), h = static_cast<float>(screen::height());
  const float s = canvasScale(w, h);
  // A 1920 x 1080 screen has scale 1.5 and is 1280 x 720 units; a 1280 x 1024 one has scale 1 and
  // is 1024 units high.
  Rect parent{0, 0, w / s, h / s};
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (auto* r = p->getComponent<UiRect>()) {
      parent = r->referenceRect();
      break;
    }
  return rectIn(parent);
}

Rect UiRect::screenRect() const {
  const float s = canvasScale(static_cast<float>(screen::width()), static_cast<float>(screen::height()));
  const Rect r = referenceRect();
  return Rect{r.x * s, r.y * s, r.width * s, r.height * s};
}

// The layout vectors have no scenario form; they are set by the scene builders.
KESTREL_REGISTER(UiRect) {
  r.field("anchorMin", &UiRect::anchorMin)
      .field("anchorMax", &UiRect::anchorMax)
      .field("pivot", &UiRect::pivot)
      .field("anchoredPosition", &UiRect::anchoredPosition)
      .field("sizeDelta", &UiRect::sizeDelta);
}

}  // namespace engine
