/*
 * Checks whether the button can be pressed, then runs the scene bindings before the code
 * listeners.
 */
#include "engine/ui/Button.h"

#include "engine/audio/ClickSound.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

bool Button::canPress() const { return interactable_ && isActiveAndEnabled(); }

void Button::press() {
  if (!canPress()) return;
  invokeClick();
  // Belongs to press alone: invokeClick called from code does not reach it.
  ClickSound::controlPressed();
}

void Button::invokeClick() {
  invokeBoundCalls(onClick, *this);
  onClickListeners.invoke();
}

KESTREL_REGISTER(Button) {
  r.prop("interactable", &Button::interactable, &Button::setInteractable)
      .op("Press", &Button::press)
      .primary("interactable");
}

}  // namespace engine
