#pragma once
// The parking challenge's levels, for the controls that lead to them: the level page of the
// ride setup (Select_Level) and the parking ride's result and pause panels (Next_Level,
// Restart). The challenge plays the stored level ("CurrentLevelNo") in the scene "Parking".
// A level outside 0..9 is refused with an error line and nothing changes; after the last
// level, the next-level control leads back to the menu.
#include "engine/core/Object.h"

namespace game {

class ParkingLevels : public engine::Component {
 public:
  static constexpr int kLevels = 10;
  static constexpr const char* kScene = "Parking";

  void Select_Level(int level);
  void Next_Level();
  void Restart();
};

}  // namespace game
