#pragma once
// Falling snow around the camera, from none (0) to a full snowfall (1).
#include "engine/core/Object.h"

namespace engine {

class SnowEffect : public Component {
 public:
  float intensity() const { return intensity_; }
  // Clamped to 0..1; a value that is not a number writes an error line and changes nothing.
  void setIntensity(float v);

 private:
  float intensity_ = 1;
};

}  // namespace engine
