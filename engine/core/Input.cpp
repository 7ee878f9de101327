/*
 * Collects what devices feed between frames and turns it into steady per-frame answers. Key and
 * button events only mark pending flags; beginFrame compares them with what is held, works out the
 * frame's presses and releases, and clears them. Pointer position and gamepad axes change as soon
 * as they are fed. Each accepted feeding call is told to the listener first, and feed makes the
 * same calls again from such a record. endFrame queues the release for keys fed as a single press,
 * so it must follow beginFrame in each frame.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace engine {

Key keyFromName(std::string_view n) {
  std::string s;
  // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
  for (char c : n) s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (s == "escape" || s == "back") return Key::Escape;
  if (s == "space") return Key::Space;
  if (s == "return" || s == "enter") return Key::Return;
  if (s == "keypad-enter") return Key::KeypadEnter;
  if (s == "left") return Key::Left;
  if (s == "right") return Key::Right;
  if (s == "up") return Key::Up;
  if (s == "down") return Key::Down;
  if (s == "shift" || s == "left-shift") return Key::LeftShift;
  if (s == "tab") return Key::Tab;
  if (s == "backspace") return Key::Backspace;
  if (s == "f11") return Key::F11;
  // Relies on A to Z and Alpha0 to Alpha9 standing in unbroken order in Key, as keyName does; a
  // key put between them would shift the names.
  if (s.size() == 1 && s[0] >= 'a' && s[0] <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (s[0] - 'a'));
  if (s.size() == 1 && s[0] >= '0' && s[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (s[0] - '0'));
  return Key::None;
}

// Gives one name per key, and keyFromName reads each of them back; its other spellings, such as
// "enter" or "left-shift", are never written.
std::string keyName(Key k) {
  switch (k) {
    case Key::Escape:
      return "escape";
    case Key::Space:
      return "space";
    case Key::Return:
      return "return";
    case Key::KeypadEnter:
      return "keypad-enter";
    case Key::Left:
      return "left";
    case Key::Right:
      return "right";
    case Key::Up:
      return "up";
    case Key::Down:
      return "down";
    case Key::LeftShift:
      return "shift";
    case Key::Tab:
      return "tab";
    case Key::Backspace:
      return "backspace";
    case Key::F11:
      return "f11";
    default:
      break;
  }
  int i = static_cast<int>(k);
  if (i >= static_cast<int>(Key::A) && i <= static_cast<int>(Key::Z))
    return std::string(1, static_cast<char>('a' + i - static_cast<int>(Key::A)));
  if (i >= static_cast<int>(Key::Alpha0) && i <= static_cast<int>(Key::Alpha9))
    return std::string(1, static_cast<char>('0' + i - static_cast<int>(Key::Alpha0)));
  return "none";
}

bool gamepadAxisFromName(std::string_view n, GamepadAxis& out) {
  static constexpr std::pair<std::string_view, GamepadAxis> kNames[] = {{"left-x", GamepadAxis::LeftX},
                                                                        {"left-y", GamepadAxis::LeftY},
                                                                        {"right-x", GamepadAxis::RightX},
                                                                        {"right-y", GamepadAxis::RightY},
                                                                        {"left-trigger", GamepadAxis::LeftTrigger},
                                                                        {"right-trigger", GamepadAxis::RightTrigger}};
  // Matches exact lower-case names, unlike keyFromName, which folds case; out is left alone when
  // nothing matches.
  for (const auto& [name, a] : kNames)
    if (n == name) return out = a, true;
  return false;
}

GamepadButton gamepadButtonFromName(std::string_view n) {
  static constexpr std::pair<std::string_view, GamepadButton> kNames[] = {{"a", GamepadButton::A},
                                                                          {"b", GamepadButton::B},
                                                                          {"x", GamepadButton::X},
                                                                          {"y", GamepadButton::Y},
                                                                          {"start", GamepadButton::Start},
                                                                          {"back", GamepadButton::Back},
                                                                          {"left-bumper", GamepadButton::LeftBumper},
                                                                          {"right-bumper", GamepadButton::RightBumper},
                                                                          {"dpad-up", GamepadButton::DpadUp},
                                                                          {"dpad-down", GamepadButton::DpadDown},
                                                                          {"dpad-left", GamepadButton::DpadLeft},
                                                                          {"dpad-right", GamepadButton::DpadRight}};
  for (const auto& [name, b] : kNames)
    if (n == name) return b;
  return GamepadButton::None;
}

// Looks at the keyboard's presses of this frame alone: pointer and gamepad buttons do not count,
// not even those that act as Escape.
bool Input::anyKeyDown() const {
  for (bool d : down_)
    if (d) return true;
  return false;
}

float Input::getGamepadStick(GamepadAxis a) const {
  float v = getGamepadAxis(a);
  float m = std::abs(v);
  if (m <= kStickDeadZone) return 0;
  // Stretches what lies past the dead zone back to the full range, so the value grows from 0
  // without a jump: 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and 1 stays 1. The sign is put back from v.
  return std::copysign((m - kStickDeadZone) / (1 - kStickDeadZone), v);
}

float Input::getAxis(std::string_view name) const {
  // Pointer movement is returned as fed, without the -1..1 limit of the driving axes.
  if (name == "Mouse X") return delta_.x;
  if (name == "Mouse Y") return delta_.y;
  auto pad = [this](GamepadButton b) { return getGamepadButton(b) ? 1.0f : 0.0f; };
  if (name == "Horizontal") {
    // Opposite keys cancel out, and an arrow together with its letter still counts once.
    float keys =
        (getKey(Key::Right) || getKey(Key::D) ? 1.0f : 0.0f) - (getKey(Key::Left) || getKey(Key::A) ? 1.0f : 0.0f);
    float dpad = pad(GamepadButton::DpadRight) - pad(GamepadButton::DpadLeft);
    // Devices add up before the limit: the right arrow with the d-pad's right makes 2, which reads
    // as 1.
    return std::clamp(keys + dpad + getGamepadStick(GamepadAxis::LeftX), -1.0f, 1.0f);
  }
  if (name == "Vertical") {
    float keys =
        (getKey(Key::Up) || getKey(Key::W) ? 1.0f : 0.0f) - (getKey(Key::Down) || getKey(Key::S) ? 1.0f : 0.0f);
    // The triggers have no dead zone here: full gas with half brake gives 1 - 0.5 = 0.5.
    float triggers = getGamepadAxis(GamepadAxis::RightTrigger) - getGamepadAxis(GamepadAxis::LeftTrigger);
    return std::clamp(keys + triggers + getGamepadStick(GamepadAxis::RightY), -1.0f, 1.0f);
  }
  return 0.0f;
}

void Input::gamepadAxis(GamepadAxis a, float v) {
  // A NaN would pass through the clamp below and stay in the axis until the next feed, so it is
  // turned away before anything is stored or told.
  if (a == GamepadAxis::Count || !std::isfinite(v)) return;
  // The listener gets the value before clamping; a replay comes through here again and is clamped
  // the same way.
  told({.kind = InputFeed::Kind::GamepadAxis, .axis = a, .value = Vec2(v, 0)});
  const bool trigger = a == GamepadAxis::LeftTrigger || a == GamepadAxis::RightTrigger;
  axes_[static_cast<std::size_t>(a)] = std::clamp(v, trigger ? 0.0f : -1.0f, 1.0f);
}

void Input::gamepadButton(GamepadButton b, bool down) {
  // Count is one past the end of the button arrays, so it must not reach pidx.
  if (b == GamepadButton::None || b == GamepadButton::Count) return;
  told({.kind = InputFeed::Kind::GamepadButton, .pad = b, .down = down});
  (down ? padPendDown_ : padPendUp_)[pidx(b)] = true;
}

void Input::focusChanged(bool focused) {
  told({.kind = InputFeed::Kind::Focus, .down = focused});
  // Only the latest state is kept: focus lost and regained between two frames shows as no change.
  pendingFocus_ = focused;
}

void Input::keyDown(Key k) {
  if (k == Key::None) return;
  told({.kind = InputFeed::Kind::KeyDown, .key = k});
  // Several presses before the next frame merge into one, and a repeat while the key is held gives
  // no new press.
  pendDown_[idx(k)] = true;
}
void Input::keyUp(Key k) {
  if (k == Key::None) return;
  told({.kind = InputFeed::Kind::KeyUp, .key = k});
  pendUp_[idx(k)] = true;
}
void Input::keyPress(Key k) {
  if (k == Key::None) return;
  told({.kind = InputFeed::Kind::KeyPress, .key = k});
  pendDown_[idx(k)] = true;
  // Marks the key for endFrame, which queues the release once a frame has seen the press.
  releaseAfter_[idx(k)] = true;
}
void Input::pointerButton(int n, bool down) {
  // Refused buttons are not told to the listener either, so a recording holds only what had an
  // effect.
  if (n < 0 || n >= 3) return;
  told({.kind = InputFeed::Kind::PointerButton, .button = n, .down = down});
  (down ? pendBDown_ : pendBUp_)[n] = true;
}

// Goes through the public calls, so replayed input meets the same checks as a device's and is told
// to the listener too.
void Input::feed(const InputFeed& f) {
  switch (f.kind) {
    case InputFeed::Kind::KeyDown:
      keyDown(f.key);
      break;
    case InputFeed::Kind::KeyUp:
      keyUp(f.key);
      break;
    case InputFeed::Kind::KeyPress:
      keyPress(f.key);
      break;
    case InputFeed::Kind::PointerDelta:
      pointerDelta(f.value.x, f.value.y);
      break;
    case InputFeed::Kind::PointerMove:
      pointerMoveTo(f.value);
      break;
    case InputFeed::Kind::PointerButton:
      pointerButton(f.button, f.down);
      break;
    case InputFeed::Kind::GamepadAxis:
      gamepadAxis(f.axis, f.value.x);
      break;
    case InputFeed::Kind::GamepadButton:
      gamepadButton(f.pad, f.down);
      break;
    case InputFeed::Kind::Focus:
      focusChanged(f.down);
      break;
    case InputFeed::Kind::Close:
      requestClose();
      break;
  }
}

void Input::beginFrame() {
  for (std::size_t i = 0; i < kN; ++i) {
    // Both flags are worked out from held_ as the last frame left it, so they must come before the
    // updates below. A key pressed and released between two frames shows down and up in the same
    // frame and ends up not held.
    down_[i] = pendDown_[i] && !held_[i];
    up_[i] = pendUp_[i] && (held_[i] || pendDown_[i]);
    if (pendDown_[i]) held_[i] = true;
    if (pendUp_[i]) held_[i] = false;
    pendDown_[i] = pendUp_[i] = false;
  }
  for (int b = 0; b < 3; ++b) {
    buttonsDown_[b] = pendBDown_[b] && !buttons_[b];
    buttonsUp_[b] = pendBUp_[b] && buttons_[b];
    if (pendBDown_[b]) buttons_[b] = true;
    if (pendBUp_[b]) buttons_[b] = false;
    pendBDown_[b] = pendBUp_[b] = false;
  }
  for (std::size_t i = 0; i < kPadN; ++i) {
    padDown_[i] = padPendDown_[i] && !padHeld_[i];
    padUp_[i] = padPendUp_[i] && (padHeld_[i] || padPendDown_[i]);
    if (padPendDown_[i]) padHeld_[i] = true;
    if (padPendUp_[i]) padHeld_[i] = false;
    padPendDown_[i] = padPendUp_[i] = false;
  }
  // All movement fed since the last frame becomes this frame's delta; the sum then starts again
  // from zero.
  delta_ = pendingDelta_;
  pendingDelta_ = Vec2(0, 0);
  // Compares with the old focused_, so this has to happen before it is overwritten.
  focusLost_ = focused_ && !pendingFocus_;
  focusGained_ = !focused_ && pendingFocus_;
  focused_ = pendingFocus_;
  // Comes after the pending events are taken in, so a key pressed just before the focus went is
  // let go too. Gamepad buttons keep their state.
  if (focusLost_) {
    // The window hears no release of what was held when it lost the focus: everything is let go.
    for (std::size_t i = 0; i < kN; ++i)
      if (held_[i]) held_[i] = false, up_[i] = true;
    for (int b = 0; b < 3; ++b)
      if (buttons_[b]) buttons_[b] = false, buttonsUp_[b] = true;
  }
  closeRequested_ = pendingClose_;
  // A claim lasts for one frame; a later close request has to be claimed anew.
  closeClaimed_ = false;
  pendingClose_ = false;
}

void Input::endFrame() {
  for (std::size_t i = 0; i < kN; ++i) {
    // Needs the press to have been taken in this frame. A keyPress fed before frame 5 reads down
    // in frame 5; the release queued here makes it read up in frame 6.
    if (releaseAfter_[i] && held_[i] && down_[i]) {
      pendUp_[i] = true;
      releaseAfter_[i] = false;
    }
  }
}

}  // namespace engine
