#pragma once
// The checkpoint chain of a ride: one checkpoint shown at a time; leaving the last one passes
// the ride and hands the car to the computer driver.
#include <vector>

#include "engine/core/Object.h"

namespace game {

class MissionsManager : public engine::Component {
 public:
  static inline engine::Ref<MissionsManager> instance;
  std::vector<engine::Ref<engine::GameObject>> Missions;
  int CurrentMission = 0;

  void awake() override;
  void start() override;
  void MissionSelection();
};

}  // namespace game
