#pragma once
// The layout rectangle of an interface element, relative to its parent's rectangle (the
// screen for a top-level one): anchors as fractions of the parent, a pivot as a fraction of
// itself, a position of the pivot relative to the anchors and a size added to the anchors' span.
// Coordinates are screen pixels from the bottom-left corner, y up.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace engine {

class UiRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // This rectangle inside a parent rectangle.
  Rect rectIn(const Rect& parent) const;
  // This rectangle on screen, through the UiRects of its parents (a parent without one is skipped).
  Rect screenRect() const;
};

}  // namespace engine
