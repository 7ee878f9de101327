#pragma once
// The lap counter on a finish volume: blind for the first 15 seconds, then it counts the
// cars leaving the volume and, when the player's lap count reaches TotalLaps, ends the race.
//
// One crossing is one lap for one car, however many colliders the car has: a car (the object
// of its colliders' rigid body) is counted when the last of its colliders inside leaves the
// volume, and at most once a frame (a collider that jumps the volume in one physics step
// enters and leaves at once).
//
// On a lap circuit the laps say when the race is over and the race position how it ended:
// at the player's last lap the counter passes the ride only when the player leads the race
// ranking (PlayerPosition, position 1, or no ranking in the scene); a player who completes
// the laps behind someone has lost, and the counter leaves the result to the finish line the
// lap line stands on, which fails the ride on position (LevelController).
//
// The player car's finish volume stands on the lap line and sees the same crossing, so a ride
// that ends there ends once: a lap pass claims the car's finish (LevelController::
// claimFinishForLaps; the car's finish then ends nothing more), and when the car's finish came
// first in that frame, its result by race position is the ride's and the lap counter raises
// no pass of its own.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
}

namespace game {

class RaceManager : public engine::Component {
 public:
  int TotalLaps = 1;
  int Position = 0;        // crossings counted, one per car
  int PlayerPosition = 0;  // the player's count at its last crossing
  int CurrentLap = 0;
  engine::Ref<engine::GameObject> PlayerCar;
  engine::Ref<engine::Button> Play;

  static constexpr double kBlindSeconds = 15;

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void TriggerOn();
  void LapsManager();
  engine::Routine CameraAngles();

 private:
  struct CarInside {
    engine::Ref<engine::GameObject> car;
    int colliders = 0;               // of this car inside the volume
    std::int64_t countedFrame = -1;  // the frame of its last counted crossing
  };
  CarInside& entryFor(engine::GameObject& car);
  bool playerLeads() const;

  std::vector<CarInside> inside_;
};

}  // namespace game
