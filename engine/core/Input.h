#pragma once
// The input model: keys (Escape is the phone's back key), pointer axes and buttons, a
// gamepad's sticks, triggers and buttons, and the window's focus and close. Devices (the
// window, the scenario runner) feed events between frames; during a frame, "down" and "up"
// report the changes since the previous frame.
//
// The gamepad follows the usual layout (the window reads any pad through GLFW's gamepad
// mappings). Sticks read -1..1 with up and right positive, triggers 0 (released) to 1.
// Its B, Start and Back buttons are the back key too: getKey*(Key::Escape) sees them.
// The driving axes mix every device:
//   "Horizontal"  arrows / A D, the left stick (past its dead zone), the d-pad
//   "Vertical"    arrows / W S, the right trigger (gas) less the left one (brake), the
//                 right stick's up and down
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class Key {
  None,
  Escape,  // the back key
  Space,
  Return,
  KeypadEnter,
  Left,
  Right,
  Up,
  Down,
  LeftShift,
  Tab,
  Backspace,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  F11,  // the window's full-screen switch
  Count
};

// "escape", "space", "keypad-enter", "left", "a", "7", "f11", ...; Key::None when unknown.
Key keyFromName(std::string_view name);
std::string keyName(Key k);

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
enum class GamepadButton {
  None,
  A,
  B,
  X,
  Y,
  Start,
  Back,
  LeftBumper,
  RightBumper,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};
// "left-x", "left-y", "right-x", "right-y", "left-trigger", "right-trigger"; false when unknown.
bool gamepadAxisFromName(std::string_view name, GamepadAxis& out);
// "a", "b", "x", "y", "start", "back", "left-bumper", "right-bumper", "dpad-up", "dpad-down",
// "dpad-left", "dpad-right"; GamepadButton::None when unknown.
GamepadButton gamepadButtonFromName(std::string_view name);
// One thing a device fed the input model, as a recording keeps it and plays it back.
struct InputFeed {
  enum class Kind {
    KeyDown,
    KeyUp,
    KeyPress,
    PointerDelta,
    PointerMove,
    PointerButton,
    GamepadAxis,
    GamepadButton,
    Focus,
    Close
  };
  Kind kind = Kind::KeyDown;
  Key key = Key::None;                                      // the keys
  int button = 0;                                           // PointerButton
  engine::GamepadAxis axis = engine::GamepadAxis::LeftX;    // GamepadAxis
  engine::GamepadButton pad = engine::GamepadButton::None;  // GamepadButton
  bool down = false;                                        // PointerButton, GamepadButton; Focus: focused
  Vec2 value{0, 0};                                         // PointerDelta, PointerMove; GamepadAxis: value.x
};

class Input {
 public:
  bool getKey(Key k) const { return held_[idx(k)] || (k == Key::Escape && padBack(padHeld_)); }
  bool getKeyDown(Key k) const { return down_[idx(k)] || (k == Key::Escape && padBack(padDown_)); }
  bool getKeyUp(Key k) const { return up_[idx(k)] || (k == Key::Escape && padBack(padUp_)); }
  bool anyKeyDown() const;

  // "Mouse X", "Mouse Y": pointer movement this frame; "Horizontal", "Vertical": the driving
  // axes of every device, -1..1 (see above).
  float getAxis(std::string_view name) const;

  // The gamepad: an axis as fed (sticks -1..1, triggers 0..1), a stick past its dead zone.
  float getGamepadAxis(GamepadAxis a) const { return axes_[static_cast<std::size_t>(a)]; }
  float getGamepadStick(GamepadAxis a) const;
  bool getGamepadButton(GamepadButton b) const { return padHeld_[pidx(b)]; }
  bool getGamepadButtonDown(GamepadButton b) const { return padDown_[pidx(b)]; }
  bool getGamepadButtonUp(GamepadButton b) const { return padUp_[pidx(b)]; }
  // Takes this frame's press and release of b away from everyone who reads it after (a
  // press the interface's gamepad navigation has used).
  void consumeGamepadButton(GamepadButton b) { padDown_[pidx(b)] = padUp_[pidx(b)] = false; }
  static constexpr float kStickDeadZone = 0.2f;

  // The window: whether it has the keyboard's focus, and the frame's changes of it. Keys and
  // pointer buttons held when the focus goes are let go in that frame.
  bool hasFocus() const { return focused_; }
  bool focusLost() const { return focusLost_; }
  bool focusGained() const { return focusGained_; }
  // The window's own close (its close button, the system's shortcut) was asked for this
  // frame. A component that answers it (the menu's exit prompt) claims it; an unclaimed one
  // ends the app at the end of the frame (engine/services/AppRequests.h).
  bool closeRequested() const { return closeRequested_; }
  void claimClose() { closeClaimed_ = true; }
  bool closeClaimed() const { return closeClaimed_; }
  bool getMouseButton(int n) const { return n >= 0 && n < 3 && buttons_[n]; }
  bool getMouseButtonDown(int n) const { return n >= 0 && n < 3 && buttonsDown_[n]; }
  bool getMouseButtonUp(int n) const { return n >= 0 && n < 3 && buttonsUp_[n]; }
  Vec2 mousePosition() const { return mouse_; }

  // Feeding, between frames.
  void keyDown(Key k);
  void keyUp(Key k);
  void keyPress(Key k);  // down for the next frame, up for the one after
  void pointerDelta(float dx, float dy) {
    told({.kind = InputFeed::Kind::PointerDelta, .value = Vec2(dx, dy)});
    pendingDelta_ += Vec2(dx, dy);
  }
  void pointerMoveTo(Vec2 p) {
    told({.kind = InputFeed::Kind::PointerMove, .value = p});
    mouse_ = p;
  }
  void pointerButton(int n, bool down);
  void gamepadAxis(GamepadAxis a, float value);  // holds until fed again
  void gamepadButton(GamepadButton b, bool down);
  void focusChanged(bool focused);
  void requestClose() {
    told({.kind = InputFeed::Kind::Close});
    pendingClose_ = true;
  }

  // Every feeding call above is told to this one listener (a recording); empty: none.
  void setFeedListener(std::function<void(const InputFeed&)> l) { listener_ = std::move(l); }
  // Makes the feeding call that f describes (a replay).
  void feed(const InputFeed& f);

  // The world calls these around each frame.
  void beginFrame();
  void endFrame();

 private:
  static std::size_t idx(Key k) { return static_cast<std::size_t>(k); }
  static std::size_t pidx(GamepadButton b) { return static_cast<std::size_t>(b); }
  static constexpr std::size_t kN = static_cast<std::size_t>(Key::Count);
  static constexpr std::size_t kPadN = static_cast<std::size_t>(GamepadButton::Count);
  static constexpr std::size_t kAxisN = static_cast<std::size_t>(GamepadAxis::Count);
  template <class A>
  static bool padBack(const A& a) {
    return a[pidx(GamepadButton::B)] || a[pidx(GamepadButton::Start)] || a[pidx(GamepadButton::Back)];
  }
  std::array<bool, kN> held_{}, down_{}, up_{}, pendDown_{}, pendUp_{}, releaseAfter_{};
  std::array<bool, 3> buttons_{}, buttonsDown_{}, buttonsUp_{}, pendBDown_{}, pendBUp_{};
  std::array<bool, kPadN> padHeld_{}, padDown_{}, padUp_{}, padPendDown_{}, padPendUp_{};
  std::array<float, kAxisN> axes_{};
  Vec2 pendingDelta_{0, 0}, delta_{0, 0}, mouse_{0, 0};
  bool focused_ = true, focusLost_ = false, focusGained_ = false, pendingFocus_ = true;
  bool closeRequested_ = false, closeClaimed_ = false, pendingClose_ = false;
  std::function<void(const InputFeed&)> listener_;
  void told(const InputFeed& f) {
    if (listener_) listener_(f);
  }
};

}  // namespace engine
