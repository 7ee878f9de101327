#pragma once
// Damage and the revive, as the designer tunes them.
namespace content::tuning {

struct VehicleLife {
  float start = 100;        // a truck's or bus's life
  float perHit = 15;        // taken by each hard contact
  double guardSeconds = 4;  // after a hit, contacts do not count for this long (scaled time)
};
inline constexpr VehicleLife kTrafficLife{};

inline constexpr int kCoinValue = 1;  // "Coins" for each coin on the tracks

}  // namespace content::tuning
