#pragma once
// One per car taking part in a race (the player's and every opponent): which track waypoint
// it last entered, and how far it is from the ranking's next target.
#include "engine/core/Object.h"

namespace game {

class PlayerPosition;

class CarPosition : public engine::Component {
 public:
  int checkpointNumber = 0;  // index of the last waypoint volume entered; -1 for a volume not on the list
  float carDistance = 0;     // squared distance to the ranking's target waypoint

  int finishOrder = 0;  // 1 for the first car over the finish line, ...; 0 until it crosses

  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  PlayerPosition* ranking();
  engine::Ref<PlayerPosition> ranking_;
};

}  // namespace game
