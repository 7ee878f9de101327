#pragma once
// A walker steered by a navigation agent toward its target; it leaves when the player's car
// reaches it and stops at a ramp until SetDes sets it going again.
#include "engine/core/Object.h"

namespace game {

class TargetDestinationScript : public engine::Component {
 public:
  static inline engine::Ref<TargetDestinationScript> instance;
  engine::Ref<engine::GameObject> targetPos;
  engine::Ref<engine::GameObject> DummyBus;

  void awake() override;
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void SetDes();
};

}  // namespace game
