#pragma once
// One car's distance to the next of its own checkpoints, for the order display by distance
// (positionManager).
#include <vector>

#include "engine/core/Object.h"

namespace game {

class DistanceMeter : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> CheckPoints;
  float Distance = 0;
  engine::Ref<engine::GameObject> CurrentCheckPoint;

  static constexpr float kReach = 25;

  void start() override;
  void update() override;
  void UpdateScore();

 private:
  int Current_ = 0;
};

}  // namespace game
