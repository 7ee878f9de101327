#pragma once
// Moves and turns its object at fixed speeds while it is enabled: a sliding or lifting gate,
// a turning sign. Speeds are per second of scaled time, in the object's parent space
// (velocity, m/s) and about the object's own axes (angularVelocity, degrees/s). Disabled,
// the object stays where it is.
#include "engine/core/Object.h"

namespace engine {

class MoveAndRotate : public Component {
 public:
  Vec3 velocity{0, 0, 0};
  Vec3 angularVelocity{0, 0, 0};

  void update() override;
};

}  // namespace engine
