/*
 * Moves the player on from a level result: it corrects or advances the stored level number where
 * needed, then loads a scene, whose level manager reads that number when it starts.
 */
#include "game/levels/GamePlayLevels.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/app_flow/SceneNames.h"
#include "game/game_state/StoredKeys.h"
#include "game/menu/MenuSupport.h"
#include "game/rewards/VelmoraAdsManager.h"

namespace game {

void GamePlayLevels::Next_Level() {
  VelmoraAdsManager::showInterstitialAdVelmoraAfter2min();
  engine::audio::setListenerPaused(false);
  int next = engine::store().getInt(keys::kCurrentLevelNo, 0) + 1;
  // Level numbers run from 0: with levelCount 20, level 19 gives 20 and leads to the menu, and the
  // stored number stays 19.
  if (next >= levelCount) {
    engine::log::line("Last level played: back to the menu");
    world().loadScene(sceneNames::kMyMenu);
    return;
  }
  // Written before the scene loads, since the new scene picks its level from the store.
  menu::writeFlushed(keys::kCurrentLevelNo, next < 0 ? 0 : next);
  world().loadScene(sceneNames::kGamePlay);
}

void GamePlayLevels::Restart_Level() {
  VelmoraAdsManager::showInterstitialAdVelmoraAfter2min();
  engine::audio::setListenerPaused(false);
  int level = engine::store().getInt(keys::kCurrentLevelNo, 0);
  // A number inside the list is left as stored; only one outside it is replaced.
  if (level < 0 || level >= levelCount) menu::writeFlushed(keys::kCurrentLevelNo, 0);
  world().loadScene(sceneNames::kGamePlay);
}

KESTREL_REGISTER(GamePlayLevels) {
  r.field("levelCount", &GamePlayLevels::levelCount)
      .op("Next_Level", &GamePlayLevels::Next_Level)
      .op("Restart_Level", &GamePlayLevels::Restart_Level);
}

}  // namespace game
