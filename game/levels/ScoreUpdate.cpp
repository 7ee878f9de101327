#include "game/levels/ScoreUpdate.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/game_state/StoredKeys.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/PlayerPosition.h"

namespace game {

namespace {
// The player's race position: the ranking the player car uses, or else the scene's ranking.
std::optional<int> playerRacePosition(engine::World& w) {
  PlayerPosition* ranking = nullptr;
  if (LevelController* car = w.findFirstOfType<LevelController>()) ranking = car->PPos.get();
  if (!ranking) ranking = w.findFirstOfType<PlayerPosition>();
  if (!ranking) return std::nullopt;
  return ranking->playerPosition;
}
}  // namespace

void ScoreUpdate::start() {
  if (auto p = playerRacePosition(world())) {
    myPosition = *p;
    if (POS.live()) POS->text = std::to_string(myPosition);
  } else {
    engine::log::warning("ScoreUpdate: no race ranking in the scene; the final position stays as it was");
  }
  temp = keys::get(keys::kPlayerNameString);
}

KESTREL_REGISTER(ScoreUpdate) {
  r.field(MEMBER(POS)).field(MEMBER(myPosition)).field(MEMBER(temp)).field(MEMBER(positionsText)).field(MEMBER(cal));
}

}  // namespace game
