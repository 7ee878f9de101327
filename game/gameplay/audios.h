#pragma once
// On a car: the nitrous flame object shown on request, and a pickup spawned ahead of the car
// every 15 seconds.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class audios : public engine::Component {
 public:
  engine::Ref<engine::GameObject> NOS;
  engine::Ref<engine::GameObject> Blurr;
  engine::Template Pickup;

  static constexpr double kPickupEvery = 15;
  static constexpr float kPickupAhead = 80;

  void start() override;
  void update() override;
  void StartNos();
  engine::Routine StopNOS();
  void Pickups();
};

}  // namespace game
