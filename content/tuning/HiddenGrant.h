#pragma once
// The main menu's hidden grant: from the 40th press of its control in one menu visit on, every
// press pays coins and gems and unlocks more levels.
#include "game/menu/MyMenuScript.h"

namespace content::tuning {

inline constexpr game::MyMenuScript::HiddenGrant kHiddenGrant{
    .presses = 40, .coins = 20000, .gems = 5000, .levels = 18};

}  // namespace content::tuning
