#pragma once
// Where each car's four garage stat bars start: a bar's fill is the car's level in that
// category / 10 plus this offset, so an upgraded car's bars grow by 0.1 a level. The garage
// holds one entry per car number, set by the scene from the car table
// (content/cars/CarCatalog.cpp).
#include <optional>
#include <vector>

namespace game {

struct BarOffsets {
  float acceleration, topSpeed, nitrous, handling;
};

// The entry of a car number; none outside the list.
inline std::optional<BarOffsets> barOffsets(const std::vector<BarOffsets>& table, int carNo) {
  if (carNo < 0 || carNo >= static_cast<int>(table.size())) return std::nullopt;
  return table[static_cast<std::size_t>(carNo)];
}

}  // namespace game
