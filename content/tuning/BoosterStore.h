#pragma once
// The booster store of the level framework: the price of each offer in coins, and the store's
// settings that it writes to the store keys whenever it starts.
#include <array>

#include "game/menu/Store_Item.h"

namespace content::tuning {

// By offer type (`StoreItemType`): health, speed, enemy damage, shield, freeze timer.
inline constexpr std::array<int, 5> kBoosterPrices = {500, 750, 750, 1000, 1200};

inline constexpr int boosterPrice(game::StoreItemType t) { return kBoosterPrices[static_cast<std::size_t>(t)]; }

struct BoosterStoreSettings {
  int healthMultiplier, speedMultiplier, enemyDamageMultiplier;
  bool useShieldBooster, useTimerBooster;
};

inline constexpr BoosterStoreSettings kBoosterStore{
    .healthMultiplier = 1,
    .speedMultiplier = 1,
    .enemyDamageMultiplier = 1,
    .useShieldBooster = false,
    .useTimerBooster = false,
};

}  // namespace content::tuning
