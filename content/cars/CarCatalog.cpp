#include "content/cars/CarCatalog.h"

#include <stdexcept>

namespace content::cars {
namespace {

// The game's car table, one row per car number: scene object name, display name, price in
// coins, owned at start, base top speed in km/h (the top-speed table), where the garage's
// four stat bars start (acceleration, top speed, nitrous, handling), paint, mass in kg.
// Prices climb with the top speed; the fastest cars cost the most.
const std::array<CarInfo, kCarCount> kCars = {{
    {"Car_Sparrow", "Sparrow", 0, true, 160, {0.25f, 0.35f, 0.23f, 0.33f}, {0.85f, 0.20f, 0.18f, 1}, 1100},
    {"Car_Finch", "Finch", 1500, false, 180, {0.30f, 0.43f, 0.56f, 0.49f}, {0.95f, 0.75f, 0.10f, 1}, 1150},
    {"Car_Wren", "Wren", 2500, false, 195, {0.35f, 0.55f, 0.40f, 0.60f}, {0.30f, 0.55f, 0.25f, 1}, 1180},
    {"Car_Starling", "Starling", 3500, false, 200, {0.40f, 0.48f, 0.33f, 0.23f}, {0.15f, 0.20f, 0.45f, 1}, 1250},
    {"Car_Swift", "Swift", 5000, false, 210, {0.50f, 0.56f, 0.49f, 0.50f}, {0.92f, 0.92f, 0.95f, 1}, 1200},
    {"Car_Merlin", "Merlin", 6500, false, 220, {0.45f, 0.60f, 0.45f, 0.56f}, {0.45f, 0.10f, 0.50f, 1}, 1280},
    {"Car_Hobby", "Hobby", 8000, false, 230, {0.42f, 0.60f, 0.55f, 0.45f}, {0.95f, 0.45f, 0.05f, 1}, 1300},
    {"Car_Harrier", "Harrier", 10000, false, 238, {0.52f, 0.30f, 0.58f, 0.45f}, {0.10f, 0.10f, 0.12f, 1}, 1350},
    {"Car_Kite", "Kite", 12500, false, 247, {0.55f, 0.45f, 0.60f, 0.58f}, {0.10f, 0.65f, 0.75f, 1}, 1320},
    {"Car_Buzzard", "Buzzard", 15000, false, 256, {0.53f, 0.60f, 0.45f, 0.50f}, {0.55f, 0.35f, 0.20f, 1}, 1400},
    {"Car_Goshawk", "Goshawk", 18000, false, 270, {0.58f, 0.50f, 0.57f, 0.60f}, {0.60f, 0.62f, 0.65f, 1}, 1380},
    {"Car_Osprey", "Osprey", 22000, false, 280, {0.60f, 0.59f, 0.60f, 0.58f}, {0.05f, 0.30f, 0.20f, 1}, 1420},
    {"Car_Peregrine", "Peregrine", 26000, false, 290, {0.60f, 0.59f, 0.60f, 0.58f}, {0.70f, 0.05f, 0.10f, 1}, 1400},
    {"Car_Gyrfalcon", "Gyrfalcon", 31000, false, 300, {0.60f, 0.59f, 0.60f, 0.58f}, {0.98f, 0.98f, 0.98f, 1}, 1450},
    {"Car_Eagle", "Eagle", 38000, false, 320, {0.60f, 0.59f, 0.60f, 0.58f}, {0.85f, 0.68f, 0.20f, 1}, 1480},
}};

}  // namespace

const std::array<CarInfo, kCarCount>& catalog() { return kCars; }

const CarInfo& car(int carNo) {
  if (carNo < 0 || carNo >= kCarCount) throw std::out_of_range("car number outside 0..14");
  return kCars[static_cast<std::size_t>(carNo)];
}

std::vector<std::string> displayNames() {
  std::vector<std::string> out;
  for (const auto& c : kCars) out.emplace_back(c.displayName);
  return out;
}

std::vector<int> prices() {
  std::vector<int> out;
  for (const auto& c : kCars) out.push_back(c.price);
  return out;
}

std::vector<int> topSpeeds() {
  std::vector<int> out;
  for (const auto& c : kCars) out.push_back(c.baseTopSpeed);
  return out;
}

std::vector<game::BarOffsets> barOffsets() {
  std::vector<game::BarOffsets> out;
  for (const auto& c : kCars) out.push_back(c.bars);
  return out;
}

std::vector<bool> initialOwnership() {
  std::vector<bool> out;
  for (const auto& c : kCars) out.push_back(c.ownedAtStart);
  return out;
}

}  // namespace content::cars
