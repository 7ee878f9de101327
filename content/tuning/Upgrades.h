#pragma once
// The garage's upgrades: every level of every category costs the same gems; a car climbs from
// level 0 to 4 in each. A top-speed level adds 10 to the next ride's "Total_Speed" and raises
// the car's stored top speed by 3, 6, 9 and 12 (3 + 3 × the level before): 30 over four levels.
#include "game/game_state/StoredRanges.h"
#include "game/menu/UpgradeRules.h"

namespace content::tuning {

inline constexpr game::UpgradeRules kUpgrades{
    .price = 100,
    .maxLevel = 4,
    .totalSpeedRaise = 10,
    .topSpeedRaise = 3,
    .topSpeedRaisePerLevel = 3,
};
// The store reads upgrade levels up to its table's limit (game/game_state/StoredRanges.h).
static_assert(kUpgrades.maxLevel <= game::keys::kMaxUpgradeLevel, "raise kMaxUpgradeLevel with maxLevel");

}  // namespace content::tuning
