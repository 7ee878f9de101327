#pragma once
// What each level pays, by level number (0 to 19).
//
// The ride reward is what the objective panel announces when the ride opens and stores as the
// ride's reward: the result screens show it, a failed ride pays half of it, and the
// double-reward video pays it once more. The pass reward is what a passed ride pays; it differs
// slightly from the announced amounts (and level 19 pays 400 coins).
#include <vector>

#include "game/levels/ObjectivePanel_ViewPresenter.h"
#include "game/levels/_UIController.h"

namespace content::tuning {

// Coins (shown and stored), gems shown, gems stored. Level 0 stores 50 gems while its panel
// shows 30.
inline const std::vector<game::RideReward> kRideRewards = {
    {850, 30, 50},     // 0
    {1229, 44, 44},    // 1
    {1539, 54, 54},    // 2
    {1801, 64, 64},    // 3
    {2028, 72, 72},    // 4
    {2229, 79, 79},    // 5
    {2428, 85, 85},    // 6
    {2570, 91, 91},    // 7
    {2718, 96, 96},    // 8
    {2854, 101, 101},  // 9
    {2980, 105, 105},  // 10
    {3097, 109, 109},  // 11
    {3207, 113, 113},  // 12
    {3310, 117, 117},  // 13
    {3407, 120, 120},  // 14
    {3407, 120, 120},  // 15
    {3407, 120, 120},  // 16
    {3407, 120, 120},  // 17
    {3407, 120, 120},  // 18
    {3407, 120, 120},  // 19
};

// Coins, gems.
inline const std::vector<game::_UIController::PassReward> kPassRewards = {
    {850, 30},    // 0
    {1230, 44},   // 1
    {1540, 54},   // 2
    {1800, 64},   // 3
    {2020, 72},   // 4
    {2300, 79},   // 5
    {2400, 85},   // 6
    {2570, 91},   // 7
    {2750, 96},   // 8
    {2890, 101},  // 9
    {3000, 105},  // 10
    {3090, 109},  // 11
    {3205, 113},  // 12
    {3310, 117},  // 13
    {3400, 120},  // 14
    {3410, 120},  // 15
    {3420, 120},  // 16
    {3450, 120},  // 17
    {3500, 120},  // 18
    {400, 120},   // 19
};

}  // namespace content::tuning
