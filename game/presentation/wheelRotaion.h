#pragma once
// A spinning wheel: turns its object about its own right axis at 500 degrees a second. The
// speed is set to 500 before the first frame, whatever the scene set.
#include "engine/core/Object.h"

namespace game {

class wheelRotaion : public engine::Component {
 public:
  static constexpr float kSpeed = 500;

  float speed = kSpeed;

  void start() override;
  void update() override;
};

}  // namespace game
