#pragma once
// The way on from a result in the level framework's scene "GamePlay": its level-passed panel's
// next-level control and the restart controls lead to the next level, or the same one again,
// in "GamePlay" (the results controller's own controls lead to the race scene). Both ask for an
// interstitial first and let the sound play again, as the race's controls do.
// After the last level of the list the next-level control leads to the menu; a stored level
// outside the list restarts as the first level.
#include "engine/core/Object.h"

namespace game {

class GamePlayLevels : public engine::Component {
 public:
  int levelCount = 20;

  void Next_Level();
  void Restart_Level();
};

}  // namespace game
