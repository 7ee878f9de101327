#pragma once
// An on-screen pedal or steering button (the HUD's gas, brake, left and right). The HUD sets
// `pressed`; a car driven by the player reads every pedal in the scene along with the keys.
#include "engine/core/Object.h"

namespace engine {

enum class Pedal { Gas, Brake, Left, Right, Handbrake };

class PedalInput : public Component {
 public:
  Pedal pedal = Pedal::Gas;
  bool pressed = false;

  void press() { pressed = true; }
  void release() { pressed = false; }
};

}  // namespace engine
