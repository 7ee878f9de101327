/*
 * Passes a release of Escape on to the Button on the same object, doing nothing without one or
 * when it cannot be pressed.
 */
#include "game/presentation/BackKeyButton.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace game {

void BackKeyButton::update() {
  if (!world().input().getKeyUp(engine::Key::Escape)) return;
  if (auto* button = getComponent<engine::Button>(); button && button->canPress()) button->press();
}

KESTREL_REGISTER(BackKeyButton) {}

}  // namespace game
