/*
 * Turns a key or gamepad press into a press of the Button on the same object, checked once per
 * update and dropped while a modal overlay shows.
 */
#include "engine/ui/KeyShortcut.h"

#include "engine/core/ModalOverlay.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace engine {

void KeyShortcut::awake() {
  if (auto* b = getComponent<Button>()) b->navigable = false;
}

void KeyShortcut::update() {
  Input& in = world().input();
  // Unset bindings are skipped, so None is never looked up.
  bool pressed =
      (key != Key::None && in.getKeyDown(key)) || (pad != GamepadButton::None && in.getGamepadButtonDown(pad));
  if (!pressed) return;
  if (auto* source = world().findSystemOffering<ModalOverlaySource>(); source && source->overlay().showing) return;
  if (auto* b = getComponent<Button>(); b && b->canPress()) b->press();
}

KESTREL_REGISTER(KeyShortcut) {}

}  // namespace engine
