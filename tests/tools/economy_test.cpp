// The economy simulation's player on a few levels of the real game: what a level pays lands
// in the table, the double-reward video pays the ride reward once more, and a car that cannot
// win makes the player buy the cheapest one in reach that can.
#include <gtest/gtest.h>

#include "content/cars/CarCatalog.h"
#include "content/tuning/LevelRewards.h"
#include "content/tuning/Upgrades.h"
#include "tools/economy/EconomyPlayer.h"

namespace {

TEST(Economy, TheFirstLevelsPayTheirRewardsAndTheVideoPaysTheRideRewardAgain) {
  const economy::Career plain = economy::play({.videos = false, .levels = 2});
  const economy::Career videos = economy::play({.videos = true, .levels = 2});
  ASSERT_EQ(plain.rows.size(), 2u);
  ASSERT_EQ(videos.rows.size(), 2u);
  const auto& pass0 = content::tuning::kPassRewards[0];
  const auto& ride0 = content::tuning::kRideRewards[0];
  const economy::LevelRow& a = plain.rows[0];
  EXPECT_TRUE(a.passed);
  EXPECT_EQ(a.tries, 1);
  EXPECT_EQ(a.car, 0) << "the car a fresh install owns";
  EXPECT_EQ(a.bought, -1);
  EXPECT_GE(a.coins, pass0.coins) << "the pass reward, and the coins picked up on the way";
  EXPECT_LT(a.coins, pass0.coins + 100);
  EXPECT_EQ(a.gems, pass0.gems);
  // The same race (the same start gives the same ride), then the video.
  const economy::LevelRow& b = videos.rows[0];
  EXPECT_EQ(b.coins, a.coins + ride0.coins);
  EXPECT_EQ(b.gems, a.gems + ride0.gemsStored);
  // Gems go on upgrades as soon as one is affordable, top speed first.
  const int price = content::tuning::kUpgrades.price;
  EXPECT_EQ(videos.rows[1].spentGems, (b.gems / price) * price);
  EXPECT_EQ(videos.rows[1].levels[0], b.gems / price);
  EXPECT_EQ(plain.stalledAt, -1);
  const std::string table = economy::csv({plain, videos});
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 5) << "a header and a row per level of each career";
}

TEST(Economy, ACarThatCannotWinIsReplacedByTheCheapestInReachThatCan) {
  // The last opponent set outruns the starting car; 9000 coins reach the first six cars.
  const economy::Career c = economy::play({.firstLevel = 16, .levels = 17, .coins = 9000});
  ASSERT_EQ(c.rows.size(), 1u);
  const economy::LevelRow& r = c.rows[0];
  EXPECT_TRUE(r.passed);
  ASSERT_GE(r.bought, 1);
  EXPECT_EQ(r.car, r.bought);
  const int price = content::cars::car(r.bought).price;
  EXPECT_LE(price, 9000);
  EXPECT_GT(c.races, 2) << "the starting car lost first, and the cheaper cars before the one bought";
  int cheaper = 0;
  for (int k = 1; k < content::cars::kCarCount; ++k) cheaper += content::cars::car(k).price < price;
  EXPECT_EQ(c.races, 1 + cheaper + 1) << "every cheaper car in reach tried, in price order, before the one bought";
  EXPECT_EQ(r.coins, 9000 - price + r.earnedCoins);
}

}  // namespace
