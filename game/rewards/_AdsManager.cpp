/*
 * Writes a log line whenever a level is passed or failed while the component is enabled.
 */
#include "game/rewards/_AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/game_state/_EventManager.h"

namespace game {

void _AdsManager::onEnable() {
  // Both events share one handler, so the line does not tell a pass from a fail.
  _EventManager::OnLevelFailed().add(this, &_AdsManager::onLevelEvent);
  _EventManager::OnLevelPassed().add(this, &_AdsManager::onLevelEvent);
}

void _AdsManager::onDisable() {
  // Each removal must name the same object and handler as its add in onEnable.
  _EventManager::OnLevelFailed().remove(this, &_AdsManager::onLevelEvent);
  _EventManager::OnLevelPassed().remove(this, &_AdsManager::onLevelEvent);
}

void _AdsManager::Show_Gameplay_Ads() { engine::log::line("*** GAMEPLAY AD SHOWN ***"); }
void _AdsManager::show_Menu_Ads() { engine::log::line("*** MENU ADS SHOWN ***"); }

KESTREL_REGISTER(_AdsManager) {
  r.op("Show_Gameplay_Ads", &_AdsManager::opShowGameplayAds).op("show_Menu_Ads", &_AdsManager::opShowMenuAds);
}

}  // namespace game
