/*
 * Prepares the bonus records as the manager awakes: each record gets its list position as id,
 * replacing any id set before, and then runs Set_Data.
 */
#include "game/rewards/DailyBonusManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void DailyBonusManager::awake() {
  engine::log::line("Awake of DailyBonusManager called");
  Instance = this;
  for (std::size_t i = 0; i < _dailyBonuses.size(); ++i) {
    _dailyBonuses[i].id = static_cast<int>(i);
    _dailyBonuses[i].Set_Data();
  }
}

KESTREL_REGISTER(DailyBonusManager) { r.field(MEMBER(_useDailyBonus)).field(MEMBER(_dailyBonuses)); }

}  // namespace game
