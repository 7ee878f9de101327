#pragma once
// Holds the daily-bonus records and the switch that turns the daily bonus on. When created it
// becomes Instance, numbers its records 0, 1, ... and loads each one's given-flag, so that the
// daily check (DailyBonus, same scene, before its first frame) finds them ready. Once no record
// is left to give, the check clears _useDailyBonus (in memory only).
#include <vector>

#include "engine/core/Object.h"
#include "game/rewards/BonusItem.h"

namespace game {

class DailyBonusManager : public engine::Component {
 public:
  static inline engine::Ref<DailyBonusManager> Instance;

  bool _useDailyBonus = true;
  std::vector<BonusItem> _dailyBonuses = std::vector<BonusItem>(5);

  void awake() override;
};

}  // namespace game
