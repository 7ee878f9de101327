#pragma once
// The ride's readouts beside the race position: how many cars race ("/ 6" beside the player's
// position), the lap where a lap counter counts more than one lap ("2 / 3"; hidden otherwise),
// the race clock since the player got the car ("01:23"; hidden in timer mode, where the
// time left shows instead) and the car's speed in km/h. Refreshed every frame; a readout whose
// label is not set is left out.
//
// The race clock runs on scaled time while the car is driven (the player's input, or the
// computer driver when it drives the player's car) and the finish has not been reached
// (LevelController::call), so it starts at "Go" and stops with the ride.
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class RaceReadouts : public engine::Component {
 public:
  engine::Ref<engine::Text> Racers;  // "/ N"
  engine::Ref<engine::GameObject> LapHolder;
  engine::Ref<engine::Text> Lap;  // "current / total"
  engine::Ref<engine::GameObject> ClockHolder;
  engine::Ref<engine::Text> Clock;  // "mm:ss"
  engine::Ref<engine::Text> Speed;  // whole km/h

  double raceSeconds = 0;

  void update() override;

  // "mm:ss" of whole seconds (minutes go on past 59).
  static std::string clockText(double seconds);
};

}  // namespace game
