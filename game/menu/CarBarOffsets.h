#pragma once
// Where each car's four garage stat bars start: a bar's fill is the car's level in that
// category / 10 plus this offset, so an upgraded car's bars grow by 0.1 a level.
#include <array>
#include <optional>

namespace game {

struct BarOffsets {
  float acceleration, topSpeed, nitrous, handling;
};

inline constexpr std::array<BarOffsets, 15> kBarOffsets = {{
    {0.25f, 0.35f, 0.23f, 0.33f},  // 0
    {0.30f, 0.43f, 0.56f, 0.49f},  // 1
    {0.35f, 0.55f, 0.40f, 0.60f},  // 2
    {0.40f, 0.48f, 0.33f, 0.23f},  // 3
    {0.50f, 0.56f, 0.49f, 0.50f},  // 4
    {0.45f, 0.60f, 0.45f, 0.56f},  // 5
    {0.42f, 0.60f, 0.55f, 0.45f},  // 6
    {0.52f, 0.30f, 0.58f, 0.45f},  // 7
    {0.55f, 0.45f, 0.60f, 0.58f},  // 8
    {0.53f, 0.60f, 0.45f, 0.50f},  // 9
    {0.58f, 0.50f, 0.57f, 0.60f},  // 10
    {0.60f, 0.59f, 0.60f, 0.58f},  // 11
    {0.60f, 0.59f, 0.60f, 0.58f},  // 12
    {0.60f, 0.59f, 0.60f, 0.58f},  // 13
    {0.60f, 0.59f, 0.60f, 0.58f},  // 14
}};

inline std::optional<BarOffsets> barOffsets(int carNo) {
  if (carNo < 0 || carNo >= static_cast<int>(kBarOffsets.size())) return std::nullopt;
  return kBarOffsets[static_cast<std::size_t>(carNo)];
}

}  // namespace game
