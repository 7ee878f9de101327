/*
 * Copies the panel's booster settings into the shared _DataManager and leads back to the panel
 * that MenuManager pops. Update_Values runs at start and can be run again as an operation; without
 * a data manager it writes nothing.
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
  engine::GameObject* top = mm ? mm->Pop() : nullptr;
  // A missing MenuManager and a null result from Pop end the same way, before either panel is
  // switched, so the player is not left without a panel.
  if (!top) {
    engine::log::error("Store: no panel to go back to; the store stays open");
    return;
  }
  engine::log::line(engine::cat("OnBack pressed: ", top->name()));
  top->setActive(true);
  gameObject().setActive(false);
}

KESTREL_REGISTER(Store_ViewPresenter) {
  r.field(MEMBER(_useShieldBooster))
      .field(MEMBER(_useTimerBooster))
      .field(MEMBER(_healthMultiplier))
      .field(MEMBER(_speedMultiplier))
      .field(MEMBER(_enemyDamageMultiplier))
      .op(MEMBER(Update_Values))
      .op(MEMBER(BuyBooster))
      .op(MEMBER(On_Back_Pressed));
}

}  // namespace game
