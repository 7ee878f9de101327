#pragma once
// One offer of the booster store panel.
#include "engine/core/Object.h"

namespace game {

enum class StoreItemType {
  Health_Booster = 0,
  Speed_Booster = 1,
  EnemyDamage_Booster = 2,
  Shield = 3,
  Freez_Timer = 4
};

class Store_Item : public engine::Component {
 public:
  StoreItemType _type = StoreItemType::Health_Booster;
  int price = 0;  // coins
};

}  // namespace game
