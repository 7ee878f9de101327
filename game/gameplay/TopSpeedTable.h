#pragma once
// The top-speed table: every car's base top speed in km/h, by car number, before its top-speed
// upgrades. The garage's upgrade panel and the player car each hold it, set by the scene from
// the car table (content/cars/CarCatalog.cpp); a component built without it has no entries.
#include <optional>
#include <vector>

namespace game {

using TopSpeedTable = std::vector<int>;

// The table entry of a car number; none outside the table.
inline std::optional<int> baseTopSpeed(const TopSpeedTable& table, int carNo) {
  if (carNo < 0 || carNo >= static_cast<int>(table.size())) return std::nullopt;
  return table[static_cast<std::size_t>(carNo)];
}

}  // namespace game
