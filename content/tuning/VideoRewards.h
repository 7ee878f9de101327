#pragma once
// What a watched rewarded video from the main menu pays, by its reward type. (The
// double-reward video of the result screens pays the ride's own reward: LevelRewards.h.)
namespace content::tuning {

struct VideoRewards {
  int coins;  // "coins_reward"
  int gems;   // "gems_reward"
};

inline constexpr VideoRewards kVideoRewards{.coins = 500, .gems = 50};

}  // namespace content::tuning
