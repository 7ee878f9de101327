#pragma once
// The minimap marker over an opponent's car.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class EnemyArrow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> car;
  void update() override;

 private:
  engine::Vec3 offset_{0, 100, 0};
};

}  // namespace game
