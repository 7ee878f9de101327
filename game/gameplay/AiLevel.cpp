/*
 * Activates the opponent set that belongs to the stored level number; in free ride the selection
 * stays at -1.
 */
#include "game/gameplay/AiLevel.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/game_state/StoredKeys.h"

namespace game {

void AiLevel::awake() {
  if (keys::get(keys::kFreeRide)) return;
  SelectedLevel_ = setFor(keys::get(keys::kCurrentLevelNo));
  // Level 7 gives set 1, but level 25 gives index 25; an index outside the list shows nothing.
  if (SelectedLevel_ >= 0 && SelectedLevel_ < static_cast<int>(Levels.size()) &&
      Levels[static_cast<std::size_t>(SelectedLevel_)].live())
    Levels[static_cast<std::size_t>(SelectedLevel_)]->setActive(true);
}

KESTREL_REGISTER(AiLevel) { r.field(MEMBER(Levels)).prop("SelectedLevel", &AiLevel::selectedSet); }

}  // namespace game
