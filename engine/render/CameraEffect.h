#pragma once
// Effects a camera applies to its picture; each is on while its component is enabled.
#include "engine/core/Object.h"

namespace engine {

class CameraEffect : public Component {};

// Smears the picture along the motion (the nitrous boost turns it on).
class MotionBlur : public CameraEffect {
 public:
  float blurAmount = 0.6f;  // 0..1: how much of the previous frames stays in the picture
};

}  // namespace engine
