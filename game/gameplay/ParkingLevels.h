#pragma once
// The parking challenge's levels, for the controls that lead to them: the level page of the
// ride setup (Select_Level) and the parking ride's result and pause panels (Next_Level,
// Restart). The challenge plays the stored level ("CurrentLevelNo") in the scene "Parking".
// A level outside 0..9 is refused with an error line and nothing changes; after the last
// level, the next-level control leads back to the menu.
//
// How the levels open: all ten are open from the first start, and stay so. They are ten
// levels of their own, beside the twenty of the main game: the challenge keeps no progress
// (nothing in the store records a parking pass), and "LevelsUnlocked" is the main game's, so
// a parking pass leaves it as it is (the parking scene's results controller has unlocksLevels
// cleared). They share "CurrentLevelNo" with the main game only as the level being played:
// the main game's level controls write it again before any ride of theirs.
#include "engine/core/Object.h"

namespace game {

class ParkingLevels : public engine::Component {
 public:
  static constexpr int kLevels = 10;

  void Select_Level(int level);
  void Next_Level();
  void Restart();
};

}  // namespace game
