#pragma once
// A picture widget: shows a texture (a video frame, a downloaded icon) tinted by a colour.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class RawImage : public Component {
 public:
  std::string texture;  // the texture's name; empty shows the colour alone
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;  // catches the pointer (false: a decoration the pointer passes through)
};

}  // namespace engine
