#include "content/cars/CarCatalog.h"

#include <stdexcept>

#include "game/gameplay/TopSpeedTable.h"

namespace content::cars {
namespace {

constexpr game::BarOffsets bars(int carNo) { return game::kBarOffsets[static_cast<std::size_t>(carNo)]; }
constexpr int top(int carNo) { return game::kTopSpeedTable[static_cast<std::size_t>(carNo)]; }

// Prices climb with the top speed; the fastest cars cost the most.
const std::array<CarInfo, kCarCount> kCars = {{
    {"Car_Sparrow", "Sparrow", 0, true, top(0), bars(0), {0.85f, 0.20f, 0.18f, 1}, 1100},
    {"Car_Finch", "Finch", 1500, false, top(1), bars(1), {0.95f, 0.75f, 0.10f, 1}, 1150},
    {"Car_Wren", "Wren", 2500, false, top(2), bars(2), {0.30f, 0.55f, 0.25f, 1}, 1180},
    {"Car_Starling", "Starling", 3500, false, top(3), bars(3), {0.15f, 0.20f, 0.45f, 1}, 1250},
    {"Car_Swift", "Swift", 5000, false, top(4), bars(4), {0.92f, 0.92f, 0.95f, 1}, 1200},
    {"Car_Merlin", "Merlin", 6500, false, top(5), bars(5), {0.45f, 0.10f, 0.50f, 1}, 1280},
    {"Car_Hobby", "Hobby", 8000, false, top(6), bars(6), {0.95f, 0.45f, 0.05f, 1}, 1300},
    {"Car_Harrier", "Harrier", 10000, false, top(7), bars(7), {0.10f, 0.10f, 0.12f, 1}, 1350},
    {"Car_Kite", "Kite", 12500, false, top(8), bars(8), {0.10f, 0.65f, 0.75f, 1}, 1320},
    {"Car_Buzzard", "Buzzard", 15000, false, top(9), bars(9), {0.55f, 0.35f, 0.20f, 1}, 1400},
    {"Car_Goshawk", "Goshawk", 18000, false, top(10), bars(10), {0.60f, 0.62f, 0.65f, 1}, 1380},
    {"Car_Osprey", "Osprey", 22000, false, top(11), bars(11), {0.05f, 0.30f, 0.20f, 1}, 1420},
    {"Car_Peregrine", "Peregrine", 26000, false, top(12), bars(12), {0.70f, 0.05f, 0.10f, 1}, 1400},
    {"Car_Gyrfalcon", "Gyrfalcon", 31000, false, top(13), bars(13), {0.98f, 0.98f, 0.98f, 1}, 1450},
    {"Car_Eagle", "Eagle", 38000, false, top(14), bars(14), {0.85f, 0.68f, 0.20f, 1}, 1480},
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

std::vector<bool> initialOwnership() {
  std::vector<bool> out;
  for (const auto& c : kCars) out.push_back(c.ownedAtStart);
  return out;
}

}  // namespace content::cars
