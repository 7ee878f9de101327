#pragma once
// The gamepad moving through the controls on screen, as a player without a pointer does:
//
//   d-pad or left stick   the first move selects the nearest control that way from the middle
//                         of the screen (or the one nearest the middle), each further one the
//                         nearest control in that direction from the selected one
//   A                     presses the selected control (down, then up), as a click on it does;
//                         with nothing selected, it presses the only control on screen, or
//                         among several selects the one nearest the middle (the next A presses it)
//
// Only controls a click could reach count: buttons and toggles that are shown, interactable,
// navigable (engine/core/Object.h, Pressable::navigable) and the topmost widget at their own
// centre, inside the screen. A selection that stops counting (its panel slid away, a popup
// covered it) is dropped. While a test ad holds the screen nothing moves or presses. An A
// press used here is taken from the input (Input::consumeGamepadButton), so the ride's
// nitrous on A only fires when there is no control to press. A stick held since before any
// control came on screen (steering the car when the pause panel opens) moves nothing until
// it has come back to the middle.
//
// The selection shows in the interface's layout (UiLayout::selection) for the window to draw.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

struct UiLayout;

class UiNavigation : public System {
 public:
  static UiNavigation& of(World& world);

  // Before the pointer's presses and before every component's update.
  int order() const override { return (1 << 30) - 2; }
  void beginFrame() override;

  GameObject* selected() const { return selected_.get(); }
  void select(GameObject* control) { selected_ = Ref<GameObject>(control); }

  static constexpr float kStickPress = 0.5f;    // a stick pushed this far is a move
  static constexpr double kRepeatDelay = 0.45;  // held, it moves again after this (s)
  static constexpr double kRepeatEvery = 0.15;

 private:
  // This frame's move, or none (0, 0); freshPush: the stick has just been pushed a new way.
  Vec2 direction(bool& freshPush);

  World* world_ = nullptr;
  Ref<GameObject> selected_;
  Ref<GameObject> pressedOn_;  // where A went down
  Vec2 heldDirection_{0, 0};
  double heldFor_ = 0, nextRepeat_ = 0;
  bool stickArmed_ = false;  // the stick's push started over controls to move through
};

}  // namespace engine
