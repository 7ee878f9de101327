/*
 * Seeds each of a world's event lists with a handler that does nothing, and registers the win
 * counter.
 */
#include "game/game_state/_EventManager.h"

#include "engine/core/TypeRegistry.h"

namespace game {

_EventManager::Lists::Lists() {
  OnGamePaused.add("none", [](bool) {});
  OnLevelPassed.add("none", [] {});
  OnLevelFailed.add("none", [] {});
  OnCheckpointAchieved.add("none", [] {});
  OnEnemyTargetLocated.add("none", [](bool) {});
}

KESTREL_REGISTER(_EventManager) { r.field(MEMBER(_winCounter)); }

}  // namespace game
