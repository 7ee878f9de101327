/*
 * Binds both level events to the same Show() while enabled, so the component has to sit on an
 * object that is active when the ride ends, not on one of its own hidden targets.
 */
#include "game/presentation/ShowOnRideEnd.h"

#include "engine/core/TypeRegistry.h"
#include "game/game_state/_EventManager.h"

namespace game {

void ShowOnRideEnd::onEnable() {
  _EventManager::OnLevelPassed().add(this, &ShowOnRideEnd::Show);
  _EventManager::OnLevelFailed().add(this, &ShowOnRideEnd::Show);
}

void ShowOnRideEnd::onDisable() {
  _EventManager::OnLevelPassed().remove(this, &ShowOnRideEnd::Show);
  _EventManager::OnLevelFailed().remove(this, &ShowOnRideEnd::Show);
}

void ShowOnRideEnd::Show() {
  for (const auto& t : targets)
    if (t.live()) t->setActive(true);
}

KESTREL_REGISTER(ShowOnRideEnd) { r.field(MEMBER(targets)).op(MEMBER(Show)); }

}  // namespace game
