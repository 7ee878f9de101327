#pragma once
// One daily-bonus record: plain data the scene sets (whether it takes part, its day label and
// its coins) plus its position in the manager's list and whether it was already given.
//
//   BonusItem item;                 // in DailyBonusManager::_dailyBonuses
//   item.id = 2; item.Set_Data();   // _bonusGiven from the stored "BONUS_2"
//   item.Save_Item();               // stores "BONUS_2" = 1 (no flush of its own)
//
// The given-flag goes through the game data (_DataManager) when it is live and straight to
// the store otherwise, under the same key.
#include "engine/core/TypeRegistry.h"

namespace game {

// Day labels of the five records; no rule reads them.
enum class eDay { Day_1 = 0, Day_2 = 1, Day_3 = 2, Day_4 = 3, Day_5 = 4 };

struct BonusItem {
  int id = 0;             // position in the manager's list, given when the manager is created
  bool _useBonus = true;  // the record takes part
  eDay _dayForBonus = eDay::Day_1;
  int _coinsReward = 0;
  bool _bonusGiven = false;  // loaded from and saved to the store

  void Set_Data();   // "Setting data"; _bonusGiven from the stored flag
  void Save_Item();  // stores the flag and sets _bonusGiven
};

}  // namespace game

namespace engine {
// A record reads as the list [id, _useBonus, _dayForBonus, _coinsReward, _bonusGiven].
template <>
struct Conv<game::BonusItem> {
  static Value to(const game::BonusItem& b) {
    return Value(ValueList{Conv<int>::to(b.id), Conv<bool>::to(b._useBonus), Conv<game::eDay>::to(b._dayForBonus),
                           Conv<int>::to(b._coinsReward), Conv<bool>::to(b._bonusGiven)});
  }
  static bool from(const Value& v, game::BonusItem& out) {
    if (!v.is<ValueList>() || v.as<ValueList>().size() != 5) return false;
    const auto& l = v.as<ValueList>();
    game::BonusItem b;
    if (!Conv<int>::from(l[0], b.id) || !Conv<bool>::from(l[1], b._useBonus) ||
        !Conv<game::eDay>::from(l[2], b._dayForBonus) || !Conv<int>::from(l[3], b._coinsReward) ||
        !Conv<bool>::from(l[4], b._bonusGiven))
      return false;
    out = b;
    return true;
  }
};
}  // namespace engine
