/*
 * Picks one level number before the first frame, shows that level's object and keeps it in
 * _active_Level, where LevelRide reads it to find the checkpoint chain to start.
 */
#include "game/levels/LevelManager_ViewPresenter.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/KeyValueStore.h"
#include "game/game_state/StoredKeys.h"
#include "game/levels/Level.h"
#include "game/levels/_GameplayManager.h"

namespace game {

void LevelManager_ViewPresenter::start() {
  _GameplayManager* gm = _GameplayManager::Instance.get();
  Load_Level(gm && gm->Debug_Mode ? gm->selectLevel : keys::get(keys::kCurrentLevelNo));
}

void LevelManager_ViewPresenter::Load_Level(int selected_Level) {
  // This test comes first and is silent: with 5 children, number 5 returns without an error line
  // even if the level list is shorter.
  if (selected_Level >= static_cast<int>(gameObject().children().size())) return;
  if (selected_Level < 0 || selected_Level >= static_cast<int>(levels.size()) ||
      !levels[static_cast<std::size_t>(selected_Level)].live()) {
    engine::log::error(engine::cat("LevelManager_ViewPresenter: no level ", selected_Level, " to load"));
    return;
  }
  Level* level = levels[static_cast<std::size_t>(selected_Level)].get();
  // Showing a level does not hide one shown earlier.
  level->gameObject().setActive(true);
  _active_Level = level;
}

void LevelManager_ViewPresenter::Update_LevelViewPresenter() {
  engine::log::line("---- Setting Active level in LevelManager_ViewPresenter");
  // The loop runs to the end, so the last activated level wins; with none, _active_Level keeps its
  // value.
  for (const auto& l : levels)
    if (l.live() && l->isActivated) _active_Level = l;
}

KESTREL_REGISTER(LevelManager_ViewPresenter) {
  r.field(MEMBER(levels)).field(MEMBER(_active_Level)).op(MEMBER(Load_Level)).op(MEMBER(Update_LevelViewPresenter));
}

}  // namespace game
