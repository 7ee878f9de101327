/*
 * Builds GLFW's gamepad state from the browser's gamepads, reordering buttons through a table and
 * rescaling the triggers.
 */
#include "client/web/WebGamepad.h"

#include <emscripten/html5.h>

#include <cstring>

namespace {

// GLFW's gamepad buttons, each from the browser's standard layout.
constexpr int kFromStandard[15] = {0, 1, 2, 3, 4, 5, 8, 9, 16, 10, 11, 12, 15, 13, 14};

bool readPad(int jid, EmscriptenGamepadEvent& pad) {
  // The sample has to come first: the count and the status below are read from that snapshot.
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return false;
  if (jid < 0 || jid >= emscripten_get_num_gamepads()) return false;
  if (emscripten_get_gamepad_status(jid, &pad) != EMSCRIPTEN_RESULT_SUCCESS) return false;
  return pad.connected && std::strcmp(pad.mapping, "standard") == 0;
}

}  // namespace

int glfwJoystickIsGamepad(int jid) {
  EmscriptenGamepadEvent pad;
  return readPad(jid, pad) ? 1 : 0;
}

int glfwGetGamepadState(int jid, GLFWgamepadstate* state) {
  EmscriptenGamepadEvent pad;
  // On failure the caller's state is left untouched.
  if (!readPad(jid, pad)) return 0;
  for (int b = 0; b < 15; ++b) {
    // For example, button 8 reads the browser's 16; a pad reporting only 16 buttons (0 to 15) has
    // it as not pressed.
    const int from = kFromStandard[b];
    state->buttons[b] = from < pad.numButtons && pad.digitalButton[from] ? 1 : 0;
  }
  for (int a = 0; a < 4; ++a) state->axes[a] = a < pad.numAxes ? static_cast<float>(pad.axis[a]) : 0.0f;
  // The triggers are the layout's analogue buttons 6 and 7, 0 released to 1.
  state->axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] =
      pad.numButtons > 6 ? static_cast<float>(pad.analogButton[6] * 2 - 1) : -1;
  // Stretches 0..1 to -1..1, so 0.5 becomes 0. A missing trigger gives -1, since 0 would read as
  // half pressed.
  state->axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] =
      pad.numButtons > 7 ? static_cast<float>(pad.analogButton[7] * 2 - 1) : -1;
  return 1;
}
