#pragma once
// The player's car as the cameras and markers find it: the scene object of the first
// player-car controller (LevelController) in the scene, or none.
#include "engine/core/Object.h"

namespace game {

engine::GameObject* findPlayerCar();

}  // namespace game
