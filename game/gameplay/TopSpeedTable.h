#pragma once
// Every car's base top speed in km/h, by car number, before its top-speed upgrades.
#include <array>
#include <optional>

namespace game {

inline constexpr std::array<int, 15> kTopSpeedTable = {160, 180, 195, 200, 210, 220, 230, 238,
                                                       247, 256, 270, 280, 290, 300, 320};

// The table entry of a car number; none outside 0..14.
inline std::optional<int> baseTopSpeed(int carNo) {
  if (carNo < 0 || carNo >= static_cast<int>(kTopSpeedTable.size())) return std::nullopt;
  return kTopSpeedTable[static_cast<std::size_t>(carNo)];
}

}  // namespace game
