#pragma once
// The level framework's booster store panel. Its settings go to the store whenever it starts;
// its offers are on show, but buying one only clicks.
#include "engine/core/Object.h"
#include "game/menu/Store_Item.h"

namespace game {

class Store_ViewPresenter : public engine::Component {
 public:
  bool _useShieldBooster = false;
  bool _useTimerBooster = false;
  int _healthMultiplier = 0;
  int _speedMultiplier = 0;
  int _enemyDamageMultiplier = 0;

  void start() override { Update_Values(); }
  void Update_Values();
  void BuyBooster(Store_Item* obj);
  void On_Back_Pressed();
};

}  // namespace game
