// The window's input: the keyboard, the pointer and a gamepad, fed into the world's input
// model between frames (see Window.h).
#include "client/Window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/UiPointer.h"
#ifdef __EMSCRIPTEN__
#include "client/web/WebGamepad.h"  // the browser's GLFW has no gamepad layer of its own
#endif

namespace client {
namespace {

Window* self(GLFWwindow* w) { return static_cast<Window*>(glfwGetWindowUserPointer(w)); }

engine::Key mapKey(int key) {
  using engine::Key;
  if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) return static_cast<Key>(static_cast<int>(Key::A) + (key - GLFW_KEY_A));
  if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (key - GLFW_KEY_0));
  switch (key) {
    case GLFW_KEY_ESCAPE:
      return Key::Escape;
    case GLFW_KEY_SPACE:
      return Key::Space;
    case GLFW_KEY_ENTER:
      return Key::Return;
    case GLFW_KEY_KP_ENTER:
      return Key::KeypadEnter;
    case GLFW_KEY_LEFT:
      return Key::Left;
    case GLFW_KEY_RIGHT:
      return Key::Right;
    case GLFW_KEY_UP:
      return Key::Up;
    case GLFW_KEY_DOWN:
      return Key::Down;
    case GLFW_KEY_LEFT_SHIFT:
      return Key::LeftShift;
    case GLFW_KEY_TAB:
      return Key::Tab;
    case GLFW_KEY_BACKSPACE:
      return Key::Backspace;
    case GLFW_KEY_F11:
      return Key::F11;
    default:
      return Key::None;
  }
}

std::string utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// GLFW's gamepad buttons in the engine's order; its axes, and whether each is a trigger or
// an upside-down stick (GLFW reads down as positive).
constexpr engine::GamepadButton kPadButtons[15] = {
    engine::GamepadButton::A,       engine::GamepadButton::B,          engine::GamepadButton::X,
    engine::GamepadButton::Y,       engine::GamepadButton::LeftBumper, engine::GamepadButton::RightBumper,
    engine::GamepadButton::Back,    engine::GamepadButton::Start,      engine::GamepadButton::None,  // guide
    engine::GamepadButton::None,    engine::GamepadButton::None,                                     // thumb presses
    engine::GamepadButton::DpadUp,  engine::GamepadButton::DpadRight,  engine::GamepadButton::DpadDown,
    engine::GamepadButton::DpadLeft};
constexpr engine::GamepadAxis kPadAxes[6] = {engine::GamepadAxis::LeftX,       engine::GamepadAxis::LeftY,
                                             engine::GamepadAxis::RightX,      engine::GamepadAxis::RightY,
                                             engine::GamepadAxis::LeftTrigger, engine::GamepadAxis::RightTrigger};

float padAxisValue(int i, float glfwValue) {
  if (i == GLFW_GAMEPAD_AXIS_LEFT_TRIGGER || i == GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER) return (glfwValue + 1) / 2;
  if (i == GLFW_GAMEPAD_AXIS_LEFT_Y || i == GLFW_GAMEPAD_AXIS_RIGHT_Y) return -glfwValue;
  return glfwValue;
}

}  // namespace

void Window::installInput() {
  glfwSetKeyCallback(win_, [](GLFWwindow* g, int key, int, int action, int) { self(g)->onKey(key, action); });
  glfwSetCharCallback(win_, [](GLFWwindow* g, unsigned cp) { self(g)->onChar(cp); });
  glfwSetCursorPosCallback(win_, [](GLFWwindow* g, double x, double y) { self(g)->onCursor(x, y); });
  glfwSetMouseButtonCallback(win_, [](GLFWwindow* g, int b, int action, int) { self(g)->onButton(b, action); });
}

// Typing and presses may change the scene: they run at the start of the next frame (through
// the pointer's queue, in the order they came), never while a frame is being drawn.
void Window::onKey(int key, int action) {
  engine::UiPointer* p = pointer();
  if (!p || spectating_) return;
  const bool focus = p->focus() != nullptr;
  if (action == GLFW_REPEAT) {
    if (key == GLFW_KEY_BACKSPACE && focus) p->erase();
    return;
  }
  engine::Key k = mapKey(key);
  if (k != engine::Key::None) {
    if (action == GLFW_PRESS)
      world_->input().keyDown(k);
    else
      world_->input().keyUp(k);
  }
  if (action != GLFW_PRESS || !focus) return;
  if (key == GLFW_KEY_BACKSPACE) {
    p->erase();
  } else if (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER || key == GLFW_KEY_ESCAPE) {
    p->endEntry();
  }
}

void Window::onChar(unsigned codepoint) {
  engine::UiPointer* p = pointer();
  if (!p || spectating_ || !p->focus() || codepoint < 32) return;
  p->type(utf8(static_cast<char32_t>(codepoint)));
}

void Window::onCursor(double x, double y) {
  int ww = 0, wh = 0;
  glfwGetWindowSize(win_, &ww, &wh);
  if (ww <= 0 || wh <= 0 || spectating_) return;
  // Window coordinates (y down) to screen pixels from the bottom-left corner.
  if (engine::UiPointer* p = pointer())
    p->moveTo({static_cast<float>(x * fbWidth_ / ww), static_cast<float>((wh - y) * fbHeight_ / wh)});
}

void Window::onButton(int button, int action) {
  if (spectating_) return;
  if (engine::UiPointer* p = pointer()) p->button(button, action == GLFW_PRESS);
}

// The first gamepad GLFW knows a mapping for; only what changed since the last frame reaches
// the game, so a scenario's own gamepad commands hold while no pad is touched. A pad that goes
// away lets go of everything it held.
void Window::pollGamepad() {
  if (!world_ || spectating_) return;
  engine::Input& in = world_->input();
  int id = -1;
  for (int j = GLFW_JOYSTICK_1; j <= GLFW_JOYSTICK_LAST && id < 0; ++j)
    if (glfwJoystickIsGamepad(j)) id = j;
  GLFWgamepadstate state{};
  if (id < 0 || !glfwGetGamepadState(id, &state)) {
    if (padId_ >= 0) {
      for (int b = 0; b < 15; ++b)
        if (padButtons_[b]) in.gamepadButton(kPadButtons[b], false);
      for (int a = 0; a < 6; ++a) in.gamepadAxis(kPadAxes[a], 0);
    }
    padId_ = -1;
    std::fill(std::begin(padButtons_), std::end(padButtons_), 0);
    std::fill(std::begin(padAxes_), std::end(padAxes_), 0.0f);
    return;
  }
  padId_ = id;
  for (int b = 0; b < 15; ++b) {
    if (state.buttons[b] == padButtons_[b]) continue;
    padButtons_[b] = state.buttons[b];
    in.gamepadButton(kPadButtons[b], state.buttons[b] == GLFW_PRESS);
  }
  for (int a = 0; a < 6; ++a) {
    float v = padAxisValue(a, state.axes[a]);
    if (std::abs(v - padAxes_[a]) < 1e-3f) continue;
    padAxes_[a] = v;
    in.gamepadAxis(kPadAxes[a], v);
  }
}

}  // namespace client
