#pragma once
// The studio of the main menu and the garage: a floor, the turntable disc under the cars on
// show (the menu's and the garage's), a back wall with neon strips, the studio's light and
// haze, and the studio's dark sky.
#include "engine/core/World.h"
#include "engine/render/Material.h"

namespace content::scenes {

void addMenuStage(engine::World& w);
engine::MaterialPtr studioSky();

}  // namespace content::scenes
