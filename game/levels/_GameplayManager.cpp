/*
 * Chooses one level number at start, checks it against the level list and activates that level's
 * object. The checks run from the list itself to the number's range to the entry, and each failure
 * logs its own error and stops.
 */
#include "game/levels/_GameplayManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/KeyValueStore.h"
#include "game/game_state/StoredKeys.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager_ViewPresenter.h"

namespace game {

// A later instance replaces an earlier one, unlike the results controller, which keeps the first
// live one.
void _GameplayManager::awake() { Instance = this; }

void _GameplayManager::start() {
  if (!Debug_Mode) {
    engine::log::line("This is not a debug mode");
    // Overwrites the scene's selectLevel, which therefore counts only in debug mode.
    selectLevel = keys::get(keys::kCurrentLevelNo);
  }
  LevelManager_ViewPresenter* manager = levelManagerViewPresenter.get();
  if (!manager) {
    engine::log::error("_GameplayManager: the scene gives no level list; no level is shown");
    return;
  }
  const auto& levels = manager->levels;
  // An empty list rejects every number, and its message then reads "0 to -1".
  if (selectLevel < 0 || selectLevel >= static_cast<int>(levels.size())) {
    engine::log::error(engine::cat("_GameplayManager: no level ", selectLevel, " in the level list (0 to ",
                                   static_cast<int>(levels.size()) - 1, "); no level is shown"));
    return;
  }
  Level* level = levels[static_cast<std::size_t>(selectLevel)].get();
  if (!level) {
    engine::log::error(engine::cat("_GameplayManager: level ", selectLevel, " of the list is missing"));
    return;
  }
  // Only activates the chosen level; the others are not switched off here.
  level->gameObject().setActive(true);
}

KESTREL_REGISTER(_GameplayManager) {
  r.field(MEMBER(Debug_Mode))
      .field(MEMBER(levelManagerViewPresenter))
      .field(MEMBER(selectLevel))
      .field(MEMBER(SelectedController));
}

}  // namespace game
