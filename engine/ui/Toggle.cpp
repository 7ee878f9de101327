/*
 * Holds a switch's state and reports its changes: press checks canPress, then goes through
 * setIsOn.
 */
#include "engine/ui/Toggle.h"

#include "engine/audio/ClickSound.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  // Stored before the callbacks run, so a listener that reads isOn sees the new state.
  isOn_ = on;
  invokeBoundCalls(onValueChanged, *this, Value(on));
  onValueChangedListeners.invoke(on);
}

bool Toggle::canPress() const { return interactable_ && isActiveAndEnabled(); }

void Toggle::press() {
  if (!canPress()) return;
  setIsOn(!isOn_);
  ClickSound::controlPressed();
}

KESTREL_REGISTER(Toggle) {
  r.prop("isOn", &Toggle::isOn, &Toggle::setIsOn)
      .prop("interactable", &Toggle::interactable, &Toggle::setInteractable)
      .op("Press", &Toggle::press)
      .primary("isOn");
}

}  // namespace engine
