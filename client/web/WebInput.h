#pragma once
// The browser's own input for the page's game, registered once at start-up by the web main
// (apps/kestrel/WebMain.cpp) after the window is open and the world attached: the place where
// the page's touch callbacks are set up. The keyboard, the mouse and a gamepad already reach
// the game through the window's own handlers (client/WindowInput.cpp).
namespace engine {
class World;
}

namespace client {
class Window;
namespace web {

void registerWebInput(Window& window, engine::World& world);

}  // namespace web
}  // namespace client
