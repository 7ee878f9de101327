#pragma once
// What a free ride meets on the tracks, as the designer tunes it: traffic by the menu's
// traffic choice, pedestrians, coins and the hazards.
#include <array>

namespace content::tuning {

struct Traffic {
  std::array<int, 3> vehicles{0, 4, 8};  // by the traffic choice: none, light, heavy
  float lane = 3.6f;                     // metres right of the centre line
  float truckSpeed = 12;                 // m/s along the lane
  float busSpeed = 14;
  float gap = 8;  // metres at least kept clear ahead in the lane (to the vehicle in front, the closed gate)
};
inline constexpr Traffic kTraffic{};

struct Walkers {
  int crossings = 2;       // pedestrians crossing the road, per track
  int pavement = 4;        // pedestrians walking beside it
  float walkSpeed = 1;     // m/s
  float pavementRun = 40;  // metres up and down the pavement
};
inline constexpr Walkers kWalkers{};

struct Coins {
  float rowEvery = 300;  // metres between rows along the racing line
  int perRow = 5;
  float spacing = 6;
};
inline constexpr Coins kCoins{};

struct Hazards {
  float gateLead = 150;     // the gate's trigger this far before the gate
  float gateRise = 3;       // m/s while it opens
  float stoneLead = 120;    // the stones this far past their trigger
  float damageLength = 20;  // the roadworks' damage zone along the road
  float fordLength = 12;
};
inline constexpr Hazards kHazards{};

}  // namespace content::tuning
