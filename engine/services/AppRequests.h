#pragma once
// What the window asks of the game: to close (its close button, the system's shortcut), and
// that it has lost or regained the keyboard's focus. Both go through the input model
// (engine/core/Input.h), fed between frames by the window and by the scenario commands
// `window-close` and `window-focus on|off`, so a scenario asks exactly as the window does:
//
//   engine::app::requestClose(world);    // next frame: input.closeRequested()
//   engine::app::setFocus(world, false); // next frame: input.focusLost()
//
// A close that no component claims in its frame (Input::claimClose, as the menu's exit
// prompt does) ends the app at the end of that frame.
namespace engine {
class World;
}

namespace engine::app {

void requestClose(World& world);
void setFocus(World& world, bool focused);

}  // namespace engine::app
