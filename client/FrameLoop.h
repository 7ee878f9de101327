#pragma once
// The game's frame loop in the window, the desktop's and the browser's. One frame:
//
//   window.pollInput();   // the window's events and the gamepad, fed to the world's input
//   world.advance(dt);    // the world's frame: the game's components and the engine's services
//   window.draw();        // the draw lists built from the world, drawn into the kept frame
//   window.playSound();   // the world's sound sources brought in line
//   window.swap();        // the frame shown
//
// play() is the desktop's game (apps/kestrel/main.cpp): the first scene, then frames at the
// display's pace until the window closes or the game quits. The browser calls frame() at each
// of its animation frames (apps/kestrel/WebMain.cpp). A window attached to a world
// (Window::attach) makes every frame stepped from elsewhere (a scenario's `frames`, a replay)
// this frame too (engine::World::setFrameRunner), so each one is drawn and heard. Headless,
// the world steps alone.
namespace engine {
class World;
}

namespace client {

class Window;

// One frame of dt seconds of the world the window is attached to.
void frame(Window& window, engine::World& world, double dt);

// The game in the window: loads the first scene of the build and runs frames at the display's
// pace until the window closes or the game asks to quit.
void play(Window& window, engine::World& world);

}  // namespace client
