#pragma once
#include "engine/core/World.h"

namespace content {

// The build: every scene the game loads, in build order.
//   0 "Splash"          the opening scene: the one-per-game managers, the splash or intro video
//   1 "MyMenu"          the main menu, level selection, ride setup and garage
//   2 "Scene_Gameplay"  the ride (also what the loading scene fetches)
//   3 "Scene_Play"      the ride again, for the next level and restarts
//   4 "Loading"         the loading scene
//   5 "GamePlay"        the level framework's twenty levels, from the level selection and the tutorial
//   6 "Zentra"          the scene the garage's scene control opens
//   7 "Parking"         the parking challenge
//   8 "Tutorial"        the level framework's tutorial, from the level selection
void installScenes(engine::World& world);

}  // namespace content
