#pragma once
// The computer-driven opponents of a race. The five opponent sets (set k races levels 4k to
// 4k + 3) grow and speed up with k: set k has min(5, 2 + k) cars; car i of set k has a top
// speed of 140 + 18k + 4i km/h, and its driver runs at up to 0.86 + 0.02k of it. The lap
// circuit's lap counter passes the ride after one lap.
namespace content::tuning {

struct OpponentField {
  int cars;                   // in set 0
  int carsPerSet;             // more in each later set
  int maxCars;                // in any set
  float topSpeed;             // km/h, car 0 of set 0
  float topSpeedPerSet;       // added for each later set
  float topSpeedPerCar;       // added for each later car of a set
  float speedFraction;        // of its top speed that a driver of set 0 runs at, at most
  float speedFractionPerSet;  // added for each later set
  int laps;                   // laps of the lap circuit
};

inline constexpr OpponentField kOpponents{
    .cars = 2,
    .carsPerSet = 1,
    .maxCars = 5,
    .topSpeed = 140.0f,
    .topSpeedPerSet = 18.0f,
    .topSpeedPerCar = 4.0f,
    .speedFraction = 0.86f,
    .speedFractionPerSet = 0.02f,
    .laps = 1,
};

}  // namespace content::tuning
