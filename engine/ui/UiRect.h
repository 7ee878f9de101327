#pragma once
// The layout rectangle of an interface element, relative to its parent's rectangle (the
// screen for a top-level one): anchors as fractions of the parent, a pivot as a fraction of
// itself, a position of the pivot relative to the anchors and a size added to the anchors' span.
// Coordinates are from the bottom-left corner, y up, in the interface's reference units: a
// screen is 1280 x 720 units or more, scaled to its pixels by canvasScale (UiLayout.h tells
// how); on a 1280 x 720 screen a unit is a pixel.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace engine {

// The reference screen the interface is made for, and the scale that fits it into a screen of
// width x height pixels: the smaller of the two ratios, so that 1280 x 720 units always fit.
inline constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;
float canvasScale(float width, float height);

class UiRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // This rectangle inside a parent rectangle.
  Rect rectIn(const Rect& parent) const;
  // This rectangle in reference units, through the UiRects of its parents (a parent without
  // one is skipped), and on screen in pixels.
  Rect referenceRect() const;
  Rect screenRect() const;
};

}  // namespace engine
