#pragma once
// The lap counter on a finish volume: blind for the first 15 seconds, then it counts the
// cars leaving the volume and passes the ride when the player's lap count reaches TotalLaps.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
}

namespace game {

class RaceManager : public engine::Component {
 public:
  int TotalLaps = 1;
  int Position = 0;
  int PlayerPosition = 0;
  int CurrentLap = 0;
  engine::Ref<engine::GameObject> PlayerCar;
  engine::Ref<engine::Button> Play;

  static constexpr double kBlindSeconds = 15;

  void start() override;
  void onTriggerExit(engine::Collider& other) override;
  void TriggerOn();
  void LapsManager();
  engine::Routine CameraAngles();
};

}  // namespace game
