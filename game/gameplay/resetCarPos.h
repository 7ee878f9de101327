#pragma once
// On a car: a trigger volume tagged "respawn" (a pit, a fall off the edge) puts the car back
// where it started. On the tracks only the position is set back; its rotation and its velocity
// stay as they were, so a car falling in at speed comes back at that speed.
//
// With `restoresStart` set (the parking challenge's car) the car is put back as it started:
// its start position and heading, upright and at rest, so a car that went off the lot cannot
// come back at speed and drive on through the gates it already scored.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class resetCarPos : public engine::Component {
 public:
  engine::Vec3 tempposition{0, 0, 0};
  bool restoresStart = false;

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Quat startRotation_{1, 0, 0, 0};
};

}  // namespace game
