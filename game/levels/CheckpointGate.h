#pragma once
// A checkpoint's gate: the trigger volume across the road, a child of its checkpoint. When the
// player's car (the object tagged "Player" that carries a CollisionDetectionManager) drives
// into it, the gate hands its checkpoint to the car's collision component through the
// component's checkpoint routine (Timer, case 0, after reportDelay seconds): that hides the
// checkpoint's objective marker, shows the results controller and completes the checkpoint.
// A gate reports once; anything else entering it (traffic, a car without the collision
// component) is ignored.
#include "engine/core/Object.h"

namespace game {

class Checkpoint;

class CheckpointGate : public engine::Component {
 public:
  engine::Ref<Checkpoint> checkpoint;  // empty: the checkpoint on the parent object
  float reportDelay = 0;               // seconds of scaled time

  void onTriggerEnter(engine::Collider& other) override;
  bool reported() const { return reported_; }

 private:
  bool reported_ = false;
};

}  // namespace game
