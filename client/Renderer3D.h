#pragma once
// The 3D scene in the window: the sky, then every renderer some camera sees as a shaded box
// (its world bounds in its material's main colour), through the main camera.
namespace engine {
class World;
}

namespace client {

// Draws into the current GL viewport of width x height pixels; leaves depth testing off.
void drawScene(engine::World& world, int width, int height);

}  // namespace client
