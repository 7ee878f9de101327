#pragma once
// A turntable: turns its object about its own up axis by rotationSpeed degrees a second
// (scaled time), for a car on show.
#include "engine/core/Object.h"

namespace game {

class car_rotation : public engine::Component {
 public:
  float rotationSpeed = 50;  // degrees per second

  void update() override;
};

}  // namespace game
