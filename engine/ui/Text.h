#pragma once
// A text label of the interface. It is drawn inside its rectangle, broken into lines at its
// line breaks and at spaces where a line would be too wide. With a minimum size above 0 a
// text too big for its rectangle is drawn smaller, down to that size (a balance that grows
// long still fits its box).
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace engine {

class Text : public Component {
 public:
  std::string text;
  int fontSize = 14;
  Color color{0.2f, 0.2f, 0.2f, 1};
  TextAnchor alignment = TextAnchor::UpperLeft;
  FontStyle fontStyle = FontStyle::Normal;
  int minFontSize = 0;  // 0: always drawn at fontSize
};

}  // namespace engine
