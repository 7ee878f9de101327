#pragma once
// When the game puts a lost car back on the road by itself, as the designer tunes it.
namespace content::tuning {

struct CarRecovery {
  float belowHeight = -10;     // metres: a car lower than this is below the world (the ground's top is 0)
  float offRoadDistance = 60;  // metres from the racing line (plan view): the barriers stand 8 m off it
  double lostSeconds = 3;      // lost for this long (scaled time), it is put back
};
inline constexpr CarRecovery kCarRecovery{};

}  // namespace content::tuning
