// The scenario's commands on the input, fed between frames as the window feeds them:
//   key-down K, key-up K, key-press K   keys by name: escape (the back key), letters, digits,
//                                       keypad-enter, space, arrows ...
//   pointer-axes DX DY                  pointer movement for the next frame
//   pointer-at X Y                      the pointer at X, Y of a 1280 x 720 frame, top left 0, 0
//                                       (scaled to the screen's size)
//   pointer-button N down|up            pointer buttons 0 to 2; button 0 presses the control
//                                       under the pointer as a player's click in the window does
//                                       (see engine/ui/UiPointer.h): down, then up over the
//                                       same control, and the press runs at the start of the
//                                       next frame
//   pointer-touch F down|move|up|cancel X Y
//                                       finger F (1 to 10) on a touch screen at X, Y of the
//                                       1280 x 720 frame: each finger presses and holds the
//                                       controls under it on its own (engine/ui/UiPointer.h),
//                                       so two fingers hold gas and steering at once
//   gamepad-axis A V                    a gamepad's axis (left-x, left-y, right-x, right-y,
//                                       left-trigger, right-trigger) held at V, -1..1 (sticks:
//                                       up and right positive; triggers: 0 released, 1 full)
//   gamepad-button B down|up            a gamepad's button (a, b, x, y, start, back,
//                                       left-bumper, right-bumper, dpad-up, dpad-down,
//                                       dpad-left, dpad-right)
//   window-focus on|off                 the window gains or loses the keyboard's focus
//   window-close                        the window's own close button
// The window takes over the last two, so that they go through its own handlers.
#include <cmath>

#include "engine/automation/Arguments.h"
#include "engine/automation/Commands.h"
#include "engine/automation/Ranges.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/services/AppRequests.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiPointer.h"

namespace engine::automation {
namespace {

constexpr double kFrameWidth = 1280, kFrameHeight = 720;

bool knownKey(const Args& a, std::string& why) {
  if (keyFromName(a[0]) == Key::None) return why = "unknown key '" + a[0] + "'", false;
  return true;
}

Command keyCommand(const char* name, void (Input::*feed)(Key)) {
  return {.name = name,
          .minArgs = 1,
          .maxArgs = 1,
          .check = knownKey,
          .run = [feed](World& w, const Args& a, std::string&) {
            (w.input().*feed)(keyFromName(a[0]));
            return kOk;
          }};
}

bool pointInFrame(const Args& a, std::string& why) {
  double x, y;
  if (!parseNumber(a[0], x) || !parseNumber(a[1], y) || x < 0 || x > kFrameWidth || y < 0 || y > kFrameHeight)
    return why = "pointer-at needs X from 0 to 1280 and Y from 0 to 720", false;
  return true;
}

// The frame's top-left corner, y down, to screen pixels from the bottom-left corner, y up.
Vec2 screenPoint(const std::string& xs, const std::string& ys) {
  double x, y;
  parseNumber(xs, x);
  parseNumber(ys, y);
  return Vec2(static_cast<float>(x * screen::width() / kFrameWidth),
              static_cast<float>((kFrameHeight - y) * screen::height() / kFrameHeight));
}

bool touchChange(const Args& a, std::string& why) {
  long long f;
  double x, y;
  if (!parseInt(a[0], f) || f < 1 || f > UiPointer::kMaxFingers)
    return why = "pointer-touch needs a finger from 1 to " + std::to_string(UiPointer::kMaxFingers), false;
  if (!oneOf(a[1], {"down", "move", "up", "cancel"}, why)) return false;
  if (!parseNumber(a[2], x) || !parseNumber(a[3], y) || x < 0 || x > kFrameWidth || y < 0 || y > kFrameHeight)
    return why = "pointer-touch needs X from 0 to 1280 and Y from 0 to 720", false;
  return true;
}

TouchPhase touchPhase(const std::string& s) {
  if (s == "down") return TouchPhase::Down;
  if (s == "move") return TouchPhase::Move;
  if (s == "up") return TouchPhase::Up;
  return TouchPhase::Cancel;
}

bool gamepadAxisValue(const Args& a, std::string& why) {
  GamepadAxis axis;
  double v;
  if (!gamepadAxisFromName(a[0], axis))
    return why = "unknown gamepad axis '" + a[0] + "' (left-x, left-y, right-x, right-y, left-trigger, right-trigger)",
           false;
  if (!parseNumber(a[1], v) || v < kMinGamepadAxis || v > kMaxGamepadAxis)
    return why = "gamepad-axis needs a value from -1 to 1", false;
  return true;
}

bool gamepadButtonChange(const Args& a, std::string& why) {
  if (gamepadButtonFromName(a[0]) == GamepadButton::None) return why = "unknown gamepad button '" + a[0] + "'", false;
  return oneOf(a[1], {"down", "up"}, why);
}

[[maybe_unused]] const bool kRegistered = addCommands({
    keyCommand("key-down", &Input::keyDown),
    keyCommand("key-up", &Input::keyUp),
    keyCommand("key-press", &Input::keyPress),
    {.name = "pointer-axes",
     .minArgs = 2,
     .maxArgs = 2,
     .check =
         [](const Args& a, std::string& why) {
           double dx, dy;
           return (parseNumber(a[0], dx) && parseNumber(a[1], dy) && std::fabs(dx) <= kMaxPointerMove &&
                   std::fabs(dy) <= kMaxPointerMove) ||
                  (why = "pointer-axes needs two numbers from -100000 to 100000", false);
         },
     .run =
         [](World& w, const Args& a, std::string&) {
           double dx, dy;
           parseNumber(a[0], dx);
           parseNumber(a[1], dy);
           w.input().pointerDelta(static_cast<float>(dx), static_cast<float>(dy));
           return kOk;
         }},
    {.name = "pointer-at",
     .minArgs = 2,
     .maxArgs = 2,
     .check = pointInFrame,
     .run =
         [](World& w, const Args& a, std::string&) {
           UiPointer::of(w).moveTo(screenPoint(a[0], a[1]));
           return kOk;
         }},
    {.name = "pointer-button",
     .minArgs = 2,
     .maxArgs = 2,
     .check =
         [](const Args& a, std::string& why) {
           long long n;
           return (parseInt(a[0], n) && n >= 0 && n <= 2 && (a[1] == "down" || a[1] == "up")) ||
                  (why = "pointer-button needs 0..2 and down/up", false);
         },
     .run =
         [](World& w, const Args& a, std::string&) {
           long long n;
           parseInt(a[0], n);
           UiPointer::of(w).button(static_cast<int>(n), a[1] == "down");
           return kOk;
         }},
    {.name = "pointer-touch",
     .minArgs = 4,
     .maxArgs = 4,
     .check = touchChange,
     .run =
         [](World& w, const Args& a, std::string&) {
           long long f;
           parseInt(a[0], f);
           UiPointer::of(w).touch(static_cast<int>(f), touchPhase(a[1]), screenPoint(a[2], a[3]));
           return kOk;
         }},
    {.name = "gamepad-axis",
     .minArgs = 2,
     .maxArgs = 2,
     .check = gamepadAxisValue,
     .run =
         [](World& w, const Args& a, std::string&) {
           GamepadAxis axis;
           double v;
           gamepadAxisFromName(a[0], axis);
           parseNumber(a[1], v);
           UiNavigation::of(w);  // the pad moves through the controls, as in the window
           w.input().gamepadAxis(axis, static_cast<float>(v));
           return kOk;
         }},
    {.name = "gamepad-button",
     .minArgs = 2,
     .maxArgs = 2,
     .check = gamepadButtonChange,
     .run =
         [](World& w, const Args& a, std::string&) {
           UiNavigation::of(w);
           w.input().gamepadButton(gamepadButtonFromName(a[0]), a[1] == "down");
           return kOk;
         }},
    {.name = "window-focus",
     .minArgs = 1,
     .maxArgs = 1,
     .check =
         [](const Args& a, std::string& why) {
           return oneOf(a[0], {"on", "off"}, why);
         },
     .run =
         [](World& w, const Args& a, std::string&) {
           app::setFocus(w, a[0] == "on");
           return kOk;
         }},
    {.name = "window-close",
     .minArgs = 0,
     .maxArgs = 0,
     .run =
         [](World& w, const Args&, std::string&) {
           app::requestClose(w);
           return kOk;
         }},
});

}  // namespace
}  // namespace engine::automation
