#pragma once
// A headless player who plays the twenty levels in order through the real game, to see how
// its coins and gems go against the car prices and upgrade costs (docs/economy.md).
//
//   economy::Career c = economy::play({.videos = true});
//   for (const economy::LevelRow& row : c.rows) ...
//
// How the player plays. Each level is a classic race (the level's opponents), driven by the
// computer driver with the nitrous button pressed whenever a charge is left. Before each race
// the player goes to the garage and
//   - drives the best car owned (the fastest); if that car cannot win this level, buys the
//     cheapest car it can afford that can (whether a car wins is found by racing it: the race
//     is the real game's, and the same start gives the same race, so the try that wins is the
//     race the player then has);
//   - spends every gem on the car to drive, the upgrades that reach the ride first: top speed,
//     then nitrous, then acceleration and handling, each to the top level;
//   - when no car in reach wins, races the best car anyway, takes the half reward of a lost
//     ride, and tries the level again; after `maxTries` losses the career stops there.
// With `videos` the player watches the double-reward video on every result screen.
//
// Every session (a garage visit and a race) runs in a world of its own, starting from the
// store the last one left, through the garage's and the ride's own controls; prices, rewards
// and upgrade costs are the game's tables (content/cars, content/tuning), never copied.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace economy {

struct Settings {
  bool videos = false;
  int firstLevel = 0;
  int levels = 20;    // levels firstLevel .. levels - 1
  int coins = 0;      // at the start
  int maxTries = 12;  // lost races on one level before the career stops
  std::uint64_t seed = 1;
};

struct LevelRow {
  int level = 0;
  int tries = 0;  // races of this level, the last one the pass (or the last loss)
  bool passed = false;
  int car = 0;      // the car of the deciding race
  int bought = -1;  // the car bought for this level, or -1
  int coins = 0;    // after the level (its result screen, the video if watched)
  int gems = 0;
  int earnedCoins = 0;  // this level's races, their pickups and videos
  int earnedGems = 0;
  int spentCoins = 0;            // on cars
  int spentGems = 0;             // on upgrades
  int levels[4] = {0, 0, 0, 0};  // the car's top speed, nitrous, acceleration, handling levels
  int topSpeed = 0;              // the car's stored top speed after its upgrades
  int nextCarPrice = 0;          // the cheapest car not owned after the level (0: every car owned)
  int gemsToMax = 0;             // gems the car's remaining upgrade levels cost
};

struct Career {
  Settings settings;
  std::vector<LevelRow> rows;
  int stalledAt = -1;  // the level the career stopped at, or -1
  int races = 0;       // every race run, tries of other cars included
};

Career play(const Settings& s);

// The rows as CSV (one header line) and as a Markdown table of both careers side by side.
std::string csv(const std::vector<Career>& careers);
std::string markdown(const std::vector<Career>& careers);
// The game's prices as CSV: every car's price in coins, and one upgrade level's price in gems.
std::string prices();

}  // namespace economy
