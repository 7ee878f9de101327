#pragma once
// An on-screen pedal or steering button (the HUD's gas, brake, left and right): pressed while
// the player holds the pointer down on it (engine/ui/UiPointer.h), or while code sets
// `pressed`. A car driven by the player reads every pedal in the scene along with the keys.
// The gamepad drives with its sticks and triggers instead, so a pedal's button is left out
// of the gamepad's navigation through the controls.
#include "engine/core/Object.h"

namespace engine {

enum class Pedal { Gas, Brake, Left, Right, Handbrake };

class PedalInput : public Component, public Holdable {
 public:
  Pedal pedal = Pedal::Gas;
  bool pressed = false;

  void press() { pressed = true; }
  void release() { pressed = false; }
  void hold(bool on) override { pressed = on; }
  void awake() override;
};

}  // namespace engine
