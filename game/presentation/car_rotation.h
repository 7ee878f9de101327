#pragma once
// A turntable: turns its object about its own up axis by rotationSpeed degrees a second.
#include "engine/core/Object.h"

namespace game {

class car_rotation : public engine::Component {
 public:
  float rotationSpeed = 50;

  void update() override;
};

}  // namespace game
