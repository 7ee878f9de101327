#pragma once
// Builds a frame's draw list from the engine's render model of a world: the main camera's
// view; the sky from the sky material; the light from the scene's Light, dimmed and tinted by
// the sky material; the fog from the scene's Fog; rain and snow from their effects, which also
// cloud the sky, soften the light and thicken the fog; the motion blur while it is enabled;
// and every enabled renderer on an active object within the camera's far plane, with its
// material's colours and surface, the parts of the player's car (the object tagged "Player")
// marked, and a marker floating over the player's car.
//
// Material properties read: "_Color" (main colour), "_Color2" (a pattern's second colour),
// "_MainTex" (the surface, see Surface), "_Glow", "_Snow", "_Detail" (numbers); the sky
// material's "_SkyTint" (zenith), "_HorizonColor", "_GroundColor", "_Stars", "_Clouds",
// "_Night", "_LightScale", "_LightTint", "_Ambient".
#include "client/DrawList.h"

namespace engine {
class World;
}

namespace client {

DrawList buildDrawList(engine::World& world);

}  // namespace client
