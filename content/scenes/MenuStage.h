#pragma once
// The studio of the main menu and the garage: a floor, the turntable the car on show stands
// on, a back wall with light panels, the studio's light and sky, and the menu camera framing
// the turntable between the menu's title and its buttons.
#include "engine/core/World.h"

namespace content::scenes {

void addMenuStage(engine::World& w, engine::GameObject& camera);

}  // namespace content::scenes
