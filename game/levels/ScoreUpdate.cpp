/*
 * Takes the player's race position once, at start, and writes it to the label if there is one. The
 * results controller enables this component when a ride ends, which is why the position is read
 * then.
 */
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
  // A car without a ranking leaves this null, so the lookup below falls back to the scene's first
  // ranking, as it does without a car.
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
    // Neither the number nor the label is touched here.
    engine::log::warning("ScoreUpdate: no race ranking in the scene; the final position stays as it was");
  }
  temp = engine::store().getString(keys::kPlayerNameString, "");
}

KESTREL_REGISTER(ScoreUpdate) {
  r.field("POS", &ScoreUpdate::POS)
      .field("myPosition", &ScoreUpdate::myPosition)
      .field("temp", &ScoreUpdate::temp)
      .field("positionsText", &ScoreUpdate::positionsText)
      .field("cal", &ScoreUpdate::cal);
}

}  // namespace game
