/*
 * Hands the booster settings to the data manager and leads back from the store to the panel before
 * it. start() runs Update_Values(), which copies the five fields; the back control asks the menu
 * manager for the panel to show in the store's place.
 */
#include "game/menu/Store_ViewPresenter.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/app_flow/_SoundManager.h"
#include "game/game_state/_DataManager.h"
#include "game/menu/MenuManager.h"

namespace game {

void Store_ViewPresenter::Update_Values() {
  auto* dm = _DataManager::Instance.get();
  if (!dm) return;
  dm->setHealth_Multiplier(_healthMultiplier);
  dm->setSpeed_Multiplier(_speedMultiplier);
  dm->setEnemyDamage_Multiplier(_enemyDamageMultiplier);
  dm->setUseShieldBooster(_useShieldBooster);
  dm->setUseTimeBooster(_useTimerBooster);
}

void Store_ViewPresenter::BuyBooster(Store_Item*) { _SoundManager::click(); }

void Store_ViewPresenter::On_Back_Pressed() {
  _SoundManager::click();
  auto* mm = MenuManager::Instance.get();
  // top is null both without a menu manager and when Pop() returns none; the early return then
  // keeps the store visible, so the player is not left without a panel.
  engine::GameObject* top = mm ? mm->Pop() : nullptr;
  if (!top) {
    engine::log::error("Store: no panel to go back to; the store stays open");
    return;
  }
  engine::log::line(engine::cat("OnBack pressed: ", top->name()));
  top->setActive(true);
  gameObject().setActive(false);
}

KESTREL_REGISTER(Store_ViewPresenter) {
  using S = Store_ViewPresenter;
  r.field("_useShieldBooster", &S::_useShieldBooster)
      .field("_useTimerBooster", &S::_useTimerBooster)
      .field("_healthMultiplier", &S::_healthMultiplier)
      .field("_speedMultiplier", &S::_speedMultiplier)
      .field("_enemyDamageMultiplier", &S::_enemyDamageMultiplier)
      .op("Update_Values", &S::Update_Values)
      .op("BuyBooster", &S::BuyBooster)
      .op("On_Back_Pressed", &S::On_Back_Pressed);
}

}  // namespace game
