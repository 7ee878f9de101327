#pragma once
// The main menu's daily bonus: the records from the tuning table, the daily check that runs as
// the menu opens, and the panel a player sees when a bonus is due (one button per day, the due
// day's button active; a close control; a coin shower when the coins are taken).
//
//   content::scenes::addDailyBonus(w, canvas);   // after the menu's other popups
//
// Control names (for scenarios): BonusButton1 ... BonusButton5, BonusCloseButton; the panel is
// "BonusPanel", the check's object "DailyBonus".
#include "engine/core/World.h"

namespace content::scenes {

void addDailyBonus(engine::World& w, engine::GameObject& canvas);

}  // namespace content::scenes
