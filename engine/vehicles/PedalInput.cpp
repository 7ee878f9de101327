#include "engine/vehicles/PedalInput.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

// The pedal's button (whatever presses it: it is the interface's) is left out of the
// gamepad's navigation.
void PedalInput::awake() {
  if (auto* b = getComponent<Pressable>()) b->navigable = false;
}

static const bool kPedalEnum =
    registerEnum<Pedal>("Pedal", {{"Gas", 0}, {"Brake", 1}, {"Left", 2}, {"Right", 3}, {"Handbrake", 4}});

KESTREL_REGISTER(PedalInput) {
  r.field("pressed", &PedalInput::pressed)
      .field("pedal", &PedalInput::pedal)
      .op("press", &PedalInput::press)
      .op("release", &PedalInput::release);
}

}  // namespace engine
