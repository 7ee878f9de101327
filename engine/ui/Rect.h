#pragma once
// A rectangle in screen pixels: where it starts and how big it is. Which corner (x, y) names
// depends on the user: immediate-mode labels measure from the top-left corner with y down,
// the widget layout (UiRect) from the bottom-left corner with y up.
namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
  bool operator==(const Rect&) const = default;
};

// Where text sits inside its rectangle (labels and the immediate-mode interface).
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// The weight text is drawn in.
enum class FontStyle { Normal, Bold };

}  // namespace engine
