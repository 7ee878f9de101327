#pragma once
// A key and a gamepad button that press the button on the same object, as a tap on it does:
// only while it could be tapped (shown and interactable) and no test ad holds the screen.
// The HUD's nitrous, camera and reset controls carry one each:
//
//   auto& k = nitrousButton.gameObject().addComponent<engine::KeyShortcut>();
//   k.key = engine::Key::N;
//   k.pad = engine::GamepadButton::A;
//
// A control reached this way is left out of the gamepad's navigation through the controls.
#include "engine/core/Input.h"
#include "engine/core/Object.h"

namespace engine {

class KeyShortcut : public Component {
 public:
  Key key = Key::None;
  GamepadButton pad = GamepadButton::None;

  void awake() override;
  void update() override;
};

}  // namespace engine
