#pragma once
// A text label of the interface.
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
};

}  // namespace engine
