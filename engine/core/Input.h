#pragma once
// The input model: keys (Escape is the phone's back key), pointer axes and buttons.
// Devices (the window, the scenario runner) feed events between frames; during a frame,
// "down" and "up" report the changes since the previous frame.
#include <array>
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
  void pointerDelta(float dx, float dy) { pendingDelta_ += Vec2(dx, dy); }
  void pointerMoveTo(Vec2 p) { mouse_ = p; }
  void pointerButton(int n, bool down);

  // The world calls these around each frame.
  void beginFrame();
  void endFrame();

 private:
  static std::size_t idx(Key k) { return static_cast<std::size_t>(k); }
  static constexpr std::size_t kN = static_cast<std::size_t>(Key::Count);
  std::array<bool, kN> held_{}, down_{}, up_{}, pendDown_{}, pendUp_{}, releaseAfter_{};
  std::array<bool, 3> buttons_{}, buttonsDown_{}, buttonsUp_{}, pendBDown_{}, pendBUp_{};
  Vec2 pendingDelta_{0, 0}, delta_{0, 0}, mouse_{0, 0};
};

}  // namespace engine
