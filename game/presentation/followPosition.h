#pragma once
// Keeps its object at a fixed offset from the player's car, in world axes (whatever the car's
// heading), looking at the car. The car is the scene object of the player-car controller
// (LevelController), looked for before the first frame and again while there is none (the
// ride creates its car as the scene loads).
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class followPosition : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;
  engine::Vec3 offset{0, 5, -10};

  void start() override;
  void update() override;
};

}  // namespace game
