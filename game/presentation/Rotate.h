#pragma once
// Turns its object about the world's up axis at 100 degrees a second, through its world Euler
// angles (taken from the object before the first frame).
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class Rotate : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 100;

  engine::Vec3 angle{0, 0, 0};

  void start() override;
  void update() override;
};

}  // namespace game
