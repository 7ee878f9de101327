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
//   command NAME ARG...                   one of the scenario commands a replay runs (below)
//
// Numbers that are not whole are hex floats (exactText), so they play back to the same bits.
//
// What a replay may hold is this list and nothing else, each number within its range
// (Ranges.h, the same as a scenario's): what a player does (the input, the controls pressed
// and typed into, the frame times and the screen's size), the scenes loaded, and of the
// scenario commands those a recording of a scenario needs and that stand for a player or for
// the world around the game: `click` (a control that is shown and can be pressed, as a player
// presses it), `autopilot`, `ads`, `clock-set`, `clock-advance`, `store-int`, `store-string`
// and `store-flush` (a replay's store is in memory). No `call`, `set`, `activate` or
// `contact` (they reach operations, fields and objects that no player reaches), no
// `screenshot`, and not the keypad Enter key (the developers' screenshot key, which writes a
// file and changes nothing else: a recording leaves it out). So a replay never opens a link of
// its own, writes a file or sets a field the player cannot, however its file was made: the
// checksum that closes a recording is no guard against that (anyone can seal an edited file
// again), this list is.
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/UiPointer.h"

namespace engine {
class World;
}

namespace engine::automation {

using Words = std::vector<std::string>;

// The words of what a device fed; none for the developers' screenshot key (see above).
Words inputWords(const InputFeed& f);
// False when the words are no input event a replay may hold.
bool inputFromWords(const Words& w, InputFeed& out);

// Whether a scenario command goes into a recording as a command event (the list above). A
// replay runs no other command.
bool recordedAsCommand(const std::string& name);
// Whether a scenario line can be recorded: a command kept as a command event, one kept through
// the input model (key-, pointer-, gamepad-, window-) or as a plain scene load (`load`), or one
// that changes nothing a replay plays (the expectations, `frames`, `wait`, `log-clear`,
// `screenshot`). False with why for the others (`call`, `set`, ...): a recording without them
// would not play back to the same game.
bool recordable(const std::vector<std::string>& line, std::string& why);

// Whether a replay may hold the event, its numbers within their ranges; false with why. What
// only the world can tell (the objects a `ui` event names, the scene a `load` names) is the
// replay's to check.
bool replayable(const Words& w, std::string& why);

Words uiWords(const UiAction& a);
// Finds what the action names in w's world; false with why when the words are malformed or
// the world holds no such control there (the game has run differently).
bool uiFromWords(const World& world, const Words& w, UiAction& out, std::string& why);

}  // namespace engine::automation
