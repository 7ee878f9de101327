#pragma once
// Turns its object by the player car's heading (its world Euler y angle) about the z axis, with
// no x and y rotation: an on-screen marker that turns as the car turns. The car is found as
// followPosition finds it.
#include "engine/core/Object.h"

namespace game {

class FollowRotation : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;

  void start() override;
  void update() override;
};

}  // namespace game
