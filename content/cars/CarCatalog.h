#pragma once
// The fifteen cars of the game, by car number (the value stored as "CurrentCarNo").
//
// objectName names the scene object that carries a car's vehicle controller, in the garage
// and in the ride; the per-car upgrade levels are stored under it, so every name is distinct
// and must never change once players have upgraded their cars. Prices are in coins and rise
// with the cars' top speeds; car 0 is the car every new player owns.
//
// This is the game's table of per-car numbers (prices, base top speeds, stat-bar offsets,
// masses), one row per car in CarCatalog.cpp; the other tables a designer tunes are in
// content/tuning/.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/menu/CarBarOffsets.h"

namespace content::cars {

struct CarInfo {
  std::string_view objectName;   // scene object name: the key of the car's upgrade levels
  std::string_view displayName;  // what the garage shows
  int price;                     // coins
  bool ownedAtStart;
  int baseTopSpeed;       // km/h before upgrades (the game's top-speed table)
  game::BarOffsets bars;  // where the garage's stat bars start
  engine::Color body;     // paint
  float mass;             // kg, for the ride's car templates
};

inline constexpr int kCarCount = 15;

const std::array<CarInfo, kCarCount>& catalog();
const CarInfo& car(int carNo);  // carNo 0..14

// The per-car lists the garage controller holds, in car order.
std::vector<std::string> displayNames();
std::vector<int> prices();
std::vector<int> topSpeeds();                // the top-speed table
std::vector<game::BarOffsets> barOffsets();  // the garage's stat-bar offsets
std::vector<bool> initialOwnership();

}  // namespace content::cars
