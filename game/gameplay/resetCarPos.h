#pragma once
// On a car: a trigger volume tagged "respawn" (a pit, a fall off the edge) puts the car back
// where it started. Only the position is set back; its rotation and its velocity stay as
// they were, so a car falling in at speed comes back at that speed.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class resetCarPos : public engine::Component {
 public:
  engine::Vec3 tempposition{0, 0, 0};

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
