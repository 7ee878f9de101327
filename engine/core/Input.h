#pragma once
// The input model: keys (Escape is the phone's back key), pointer axes and buttons.
// Devices (the window, the scenario runner) feed events between frames; during a frame,
// "down" and "up" report the changes since the previous frame.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class Key {
  None,
  Escape,  // the back key
  Space, Return, KeypadEnter, Left, Right, Up, Down, LeftShift, Tab, Backspace,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Count
};

// "escape", "space", "keypad-enter", "left", "a", "7", ...; Key::None when unknown.
Key keyFromName(std::string_view name);
std::string keyName(Key k);

// One thing a device fed the input model, as a recording keeps it and plays it back.
struct InputFeed {
  enum class Kind { KeyDown, KeyUp, KeyPress, PointerDelta, PointerMove, PointerButton };
  Kind kind = Kind::KeyDown;
  Key key = Key::None;   // the keys
  int button = 0;        // PointerButton
  bool down = false;     // PointerButton
  Vec2 value{0, 0};      // PointerDelta, PointerMove
};

class Input {
 public:
  bool getKey(Key k) const { return held_[idx(k)]; }
  bool getKeyDown(Key k) const { return down_[idx(k)]; }
  bool getKeyUp(Key k) const { return up_[idx(k)]; }
  bool anyKeyDown() const;

  // "Mouse X", "Mouse Y": pointer movement this frame; "Horizontal", "Vertical": arrow/WASD keys -1..1.
  float getAxis(std::string_view name) const;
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

  // Every feeding call above is told to this one listener (a recording); empty: none.
  void setFeedListener(std::function<void(const InputFeed&)> l) { listener_ = std::move(l); }
  // Makes the feeding call that f describes (a replay).
  void feed(const InputFeed& f);

  // The world calls these around each frame.
  void beginFrame();
  void endFrame();

 private:
  static std::size_t idx(Key k) { return static_cast<std::size_t>(k); }
  static constexpr std::size_t kN = static_cast<std::size_t>(Key::Count);
  std::array<bool, kN> held_{}, down_{}, up_{}, pendDown_{}, pendUp_{}, releaseAfter_{};
  std::array<bool, 3> buttons_{}, buttonsDown_{}, buttonsUp_{}, pendBDown_{}, pendBUp_{};
  Vec2 pendingDelta_{0, 0}, delta_{0, 0}, mouse_{0, 0};
  std::function<void(const InputFeed&)> listener_;
  void told(const InputFeed& f) {
    if (listener_) listener_(f);
  }
};

}  // namespace engine
