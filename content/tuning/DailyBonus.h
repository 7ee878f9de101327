#pragma once
// The daily bonus of the main menu: five one-time coin bonuses, one per qualifying visit (a
// visit at least one whole day after the last), paid in this order. A row with use = false is
// skipped and never given. The coins of a row are paid when the player presses its button.
#include <array>

#include "game/rewards/BonusItem.h"

namespace content::tuning {

struct DailyBonusRow {
  game::eDay day;
  bool use;
  int coins;
};

inline constexpr bool kUseDailyBonus = true;

inline constexpr std::array<DailyBonusRow, 5> kDailyBonuses = {{
    {game::eDay::Day_1, true, 250},
    {game::eDay::Day_2, true, 500},
    {game::eDay::Day_3, true, 750},
    {game::eDay::Day_4, true, 1000},
    {game::eDay::Day_5, true, 2000},
}};

}  // namespace content::tuning
