#pragma once
// On a car: the nitrous flame object shown on request, and a pickup spawned ahead of the car at
// a fixed interval (the numbers in `nitrous`).
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/gameplay/NitrousRules.h"

namespace game {

class audios : public engine::Component {
 public:
  engine::Ref<engine::GameObject> NOS;
  engine::Ref<engine::GameObject> Blurr;
  engine::Template Pickup;

  NitrousPickups nitrous;  // set by the scene

  void start() override;
  void update() override;
  void StartNos();
  engine::Routine StopNOS();
  void Pickups();
};

}  // namespace game
