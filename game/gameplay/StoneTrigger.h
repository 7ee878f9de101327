#pragma once
// On a trigger volume: the stones are hidden until the player's car enters it; then they are
// shown and stay shown.
#include "engine/core/Object.h"

namespace game {

class StoneTrigger : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Stones;

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
