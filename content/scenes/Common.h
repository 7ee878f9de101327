#pragma once
// Pieces that several scenes share.
#include "engine/core/World.h"

namespace content::scenes {

// The game manager every playable scene holds (its creation puts the time scale back to 1),
// with the full-screen setting and the notice that progress cannot be saved beside it.
void addGameManager(engine::World& w);

}  // namespace content::scenes
