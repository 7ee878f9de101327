#pragma once
// The developers' tools a playable scene carries: the frame-time overlay, hidden until its key
// (tuning: kOverlayKey) is pressed, and the screenshot key (keypad Enter), on an object named
// "DeveloperTools".
#include "engine/core/World.h"

namespace content::scenes {

void addDeveloperTools(engine::World& w);

}  // namespace content::scenes
