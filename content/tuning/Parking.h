#pragma once
// The parking challenge, as the designer tunes it: target scores, pay, timings and the yard.
#include <array>

namespace content::tuning {

struct ParkingRules {
  std::array<int, 10> targets{3, 5, 7, 9, 11, 13, 15, 17, 19, 25};  // by level 0..9
  int closeCoins = 100;                                             // entering a "Close" gate
  int pickupCoins = 10;                                             // a coin pickup
  int passCoins = 500;                                              // the level passed
  double turnOnDelay = 3;                                           // s until the car's nitrous and pickups come on
  double lockDelay = 6;                                             // s until the heading locks
  double popupSeconds = 2;
};
inline constexpr ParkingRules kParking{};

// The yard: a straight lane along +Z with a gate every `gateSpacing` metres; level L has
// gates(L) gates, so driving in and backing out through them reaches the target (driving in
// alone scores gates(L), always short of it).
struct ParkingYard {
  float laneWidth = 7;
  float gateSpacing = 14;
  float firstGate = 30;  // metres from the start to the first gate
  float bayLength = 30;  // the turning bay ("Fix") past the last gate
  float bayWidth = 24;
  float carSpacing = 7;    // parked cars ("Body") along both sides
  float apronLength = 25;  // the open lot round the start, from its back edge to the lane's mouth
  float apronWidth = 60;
  float wallHeight = 2.5f;  // the walls along the lane and round the bay
  float wallThickness = 3;  // thick enough that a car at top speed cannot pass through in a step
};
inline constexpr ParkingYard kYard{};
constexpr int parkingGates(int level) {
  int target = level >= 0 && level < 10 ? ParkingRules{}.targets[static_cast<std::size_t>(level)] : 1;
  return (target + 2) / 2;  // in and back out: 2g - 1 >= target
}
inline constexpr int kParkingLevels = 10;

}  // namespace content::tuning
