#pragma once
// The minimap marker over the player's car, turned with the car's heading.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class PlayerArrow : public engine::Component {
 public:
  void start() override;
  void update() override;

 private:
  engine::Ref<engine::GameObject> player_;
  engine::Vec3 offset_{0, 105, 0};
};

}  // namespace game
