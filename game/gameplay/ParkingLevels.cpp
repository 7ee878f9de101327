/*
 * Picks the parking level by writing its number to the store and then loading the parking scene.
 * Next_Level goes through Select_Level, so the range check and the store write sit in one place.
 * Restart loads the scene with the stored number untouched.
 */
#include "game/gameplay/ParkingLevels.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/app_flow/SceneNames.h"
#include "game/game_state/StoredKeys.h"

namespace game {

void ParkingLevels::Select_Level(int level) {
  if (level < 0 || level >= kLevels) {
    engine::log::error(engine::cat("Parking: there is no level ", level, " (0 to ", kLevels - 1, ")"));
    return;
  }
  engine::store().setInt(keys::kCurrentLevelNo, level);
  engine::store().flush();
  engine::audio::setListenerPaused(false);
  world().loadScene(sceneNames::kParking);
}

void ParkingLevels::Next_Level() {
  int level = engine::store().getInt(keys::kCurrentLevelNo, 0);
  engine::audio::setListenerPaused(false);
  // Stored level 8 leads to 9; stored 9 gives 10 and goes to the menu.
  if (level + 1 >= kLevels) {
    world().loadScene(sceneNames::kMyMenu);
    return;
  }
  Select_Level(level + 1);
}

void ParkingLevels::Restart() {
  engine::audio::setListenerPaused(false);
  world().loadScene(sceneNames::kParking);
}

KESTREL_REGISTER(ParkingLevels) {
  r.op("Select_Level", &ParkingLevels::Select_Level)
      .op("Next_Level", &ParkingLevels::Next_Level)
      .op("Restart", &ParkingLevels::Restart);
}

}  // namespace game
