/*
 * Switches the Stones object off at start and on when the player enters; an unset or destroyed
 * reference is skipped.
 */
#include "game/gameplay/StoneTrigger.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

namespace game {

void StoneTrigger::start() {
  if (Stones.live()) Stones->setActive(false);
}

void StoneTrigger::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("Player") && Stones.live()) Stones->setActive(true);
}

KESTREL_REGISTER(StoneTrigger) { r.field(MEMBER(Stones)); }

}  // namespace game
