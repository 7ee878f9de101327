#pragma once
// The scene's sun (or moon): a directional light shining along its object's forward axis
// (+z), with the colour and strength it lights surfaces by. The first enabled light on an
// active object lights the picture and casts the shadows.
#include "engine/core/Object.h"

namespace engine {

class Light : public Component {
 public:
  Color color{1, 0.97f, 0.9f, 1};
  float intensity = 1;          // 0 dark .. about 1.5 a bright noon
  bool shadows = true;          // whether things cast shadows in this light
  float shadowStrength = 0.7f;  // 0 no shadow .. 1 black shadows
};

}  // namespace engine
