#pragma once
// The words of a recording's events (Recording.h), written by the recorder and read back by
// the replay, in one place:
//
//   key down|up|press KEY                 a key fed to the input model (engine/core/Input.h)
//   pointer delta DX DY | move X Y        pointer movement, the pointer's place (screen pixels)
//   pointer button N down|up              a pointer button
//   gamepad axis A V | button B down|up   the gamepad (A, B: the axis's and the button's number
//                                         in engine::GamepadAxis and engine::GamepadButton)
//   window focus on|off | window close    the window's focus, the window's own close
//                                         (engine/services/AppRequests.h)
//   ui press PATH K                       a control pressed through the interface pointer
//   ui end-edit PATH K | erase PATH K     (engine/ui/UiPointer.h): component K of the object
//   ui type PATH K TEXT                   at PATH (ObjectPath.h); typing into an entry field
//   ui hold PATH K | release PATH K       something held through the pointer (a pedal)
//   ui close-ad                           the viewer closed the test ad
//   ui navigation                         the gamepad moves through the controls from here on
//                                         (engine/ui/UiNavigation.h)
//   dt SECONDS                            from this frame on, frames of this length
//   screen W H                            the screen's new size
//   load INDEX                            a plain load of the scene with that build index
//   command NAME ARG...                   a scenario command that changes the game (call,
//                                         click, set, contact, store-int, ads, autopilot, ...)
//
// Numbers that are not whole are hex floats (exactText), so they play back to the same bits.
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/UiPointer.h"

namespace engine {
class World;
}

namespace engine::automation {

using Words = std::vector<std::string>;

Words inputWords(const InputFeed& f);
// False when the words are no input event.
bool inputFromWords(const Words& w, InputFeed& out);

// Whether a scenario command goes into a recording as a command event: not the expectations,
// waits and screenshots (they change nothing), nor the input commands (kept through the input
// model) or `load` (kept as a plain scene load). A replay runs no other command.
bool recordedAsCommand(const std::string& name);

Words uiWords(const UiAction& a);
// Finds what the action names in w's world; false with why when the words are malformed or
// the world holds no such control there (the game has run differently).
bool uiFromWords(const World& world, const Words& w, UiAction& out, std::string& why);

}  // namespace engine::automation
