#pragma once
// Where a level's ride starts: an object under the level. When the level is shown, the
// player's car (LevelRide) is put here, facing this object's forward.
#include "engine/core/Object.h"

namespace game {

class LevelStartPoint : public engine::Component {
 public:
  void onEnable() override;
};

}  // namespace game
