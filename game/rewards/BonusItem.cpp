/*
 * Loads and marks one record's given-flag, with both methods taking the same route to the stored
 * value. The id picks the key, so it must be set before either is called.
 */
#include "game/rewards/BonusItem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/game_state/StoredKeys.h"
#include "game/game_state/_DataManager.h"

namespace game {
namespace {
[[maybe_unused]] const bool kDayRegistered =
    engine::registerEnum<eDay>("eDay", {{"Day_1", 0}, {"Day_2", 1}, {"Day_3", 2}, {"Day_4", 3}, {"Day_5", 4}});
}  // namespace

void BonusItem::Set_Data() {
  engine::log::line("Setting data");
  if (_DataManager* dm = _DataManager::Instance.get())
    _bonusGiven = dm->IS_BONUS_SHOWN(id);
  else
    _bonusGiven = keys::get(keys::bonusShownOf(id));
}

void BonusItem::Save_Item() {
  if (_DataManager* dm = _DataManager::Instance.get())
    dm->SET_BONUS_SHOWN(id);
  else
    keys::set(keys::bonusShownOf(id), true);
  // Set here too, so the record agrees with the store without another Set_Data.
  _bonusGiven = true;
}

}  // namespace game
