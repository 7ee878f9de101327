#pragma once
// The browser's own input for the page's game, registered once at start-up by the web main
// (apps/kestrel/WebMain.cpp) after the window is open and the world attached: the fingers of
// a touch screen (each one of the interface pointer's fingers, engine/ui/UiPointer.h), the
// phone's keyboard for the entry fields (a text box over the canvas) and the browser's back
// as the game's back key. The keyboard, the mouse and a gamepad reach the game through the
// window's own handlers (client/WindowInput.cpp).
namespace engine {
class World;
}

namespace client {
class Window;
namespace web {

void registerWebInput(Window& window, engine::World& world);

}  // namespace web
}  // namespace client
