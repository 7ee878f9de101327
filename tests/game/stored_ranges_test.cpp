// The table of what the game can hold under each stored key (game/game_state/StoredRanges.h),
// made from the key table's rows: it holds exactly the rows saves were always read against,
// every key the game names has a row or is read as stored on purpose, every row's limits hold
// what the game itself writes there, and a value past a row's limits, or of the wrong kind,
// reads as the reader's default with an error line and stays stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/game_state/StoredRanges.h"
#include "support/RawSql.h"
#include "support/TempDir.h"

namespace {

namespace keys = game::keys;
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Keys with no row, each for a reason: nothing reads them, they hold text (checked for their
// kind only), or they keep whatever number a control passed.
const std::set<std::string> kReadAsStored = {
    "Mode",            // the number a mode control passed; the parking challenge compares it with 0
    "Environment",     // no reader; keeps what the menu was given
    "DayTime",         // no reader
    "Traffic",         // no reader
    "Tutorial_Shown",  // no reader
    "PlayerNameString",
    "CurrentReward",
    "GAME_LAST_OPENED",  // text
    "Owned",             // the array's name: its keys are "Owned#count" and "Owned#N"
};

std::vector<std::string> declaredKeys() { return {std::begin(keys::kStoredNames), std::end(keys::kStoredNames)}; }

// The rows every save so far was read against, written out: a change to a key's range (or a
// key losing its row) shows here, and needs a reason saves made before can live with.
TEST(StoredRanges, TheTableHoldsExactlyTheRowsSavesWereReadAgainst) {
  using Row = std::tuple<std::string, std::int32_t, std::int32_t, bool>;
  const std::set<Row> expected = {
      {"Coins", 0, kMax, false},
      {"Cash", 0, kMax, false},
      {"LevelsUnlocked", 0, kMax, false},
      {"CurrentLevelNo", 0, 19, false},
      {"RaceReward", 0, kMax, false},
      {"RaceRewardGem", 0, kMax, false},
      {"FreeRide", 0, 1, false},
      {"ClassicRace", 0, 1, false},
      {"DriftMode", 0, 1, false},
      {"TimerMode", 0, 1, false},
      {"SunnyView", 0, 1, false},
      {"NightView", 0, 1, false},
      {"RainView", 0, 1, false},
      {"SnowView", 0, 1, false},
      {"CurrentCarNo", 0, 14, false},
      {"Owned#", 0, 1, true},
      {"Owned#count", 0, kMax, false},
      {"AccLevel", 0, 4, true},
      {"SpeedLevel", 0, 4, true},
      {"NosLevel", 0, 4, true},
      {"HandlingLevel", 0, 4, true},
      {"MaxNos", 0, 4, false},
      {"CurrentNos", 0, kMax, false},
      {"topspeed", 0, 1'000'000, true},
      {"Total_Speed", 0, 1'000'000, false},
      {"Total_NOS", 0, kMax, false},
      {"Laps", 0, kMax, false},
      {"Acc", 0, 100, false},
      {"Top", 0, 100, false},
      {"Nosss", 0, 100, false},
      {"Hand", 0, 100, false},
      {"Health_Multiplier", 0, kMax, false},
      {"Speed_Multiplier", 0, kMax, false},
      {"EnemyDamage_Multiplier", 0, kMax, false},
      {"Shield_Booster", 0, 1, false},
      {"Timer_Booster", 0, 1, false},
      {"NameEnable", 0, 1, false},
      {"CurrentAd", 0, 1, false},
      {"FullScreen", 0, 1, false},
      {"AntiAliasing", 0, 2, false},
      {"SPLASH_VIDEO", 0, 1, false},
      {"TUTORIAL", 0, 1, false},
      {"Rate Us", 0, 1, false},
      {"LoadNo", 0, 1, false},
      {"UNLOCK_ITEM_INDEX", 0, kMax, false},
      {"UNLOCK_DELAY", 0, kMax, false},
      {"Total_Bonus_Given", 0, kMax, false},
      {"BONUS_", 0, 1, true},
  };
  std::set<Row> made;
  for (const engine::StoredRange& r : keys::kStoredRanges)
    EXPECT_TRUE(made.insert({std::string(r.key), r.min, r.max, r.prefix}).second) << "two rows for " << r.key;
  std::vector<Row> missing, extra;
  std::set_difference(expected.begin(), expected.end(), made.begin(), made.end(), std::back_inserter(missing));
  std::set_difference(made.begin(), made.end(), expected.begin(), expected.end(), std::back_inserter(extra));
  for (const Row& r : missing)
    ADD_FAILURE() << "no row " << std::get<0>(r) << " " << std::get<1>(r) << ".." << std::get<2>(r);
  for (const Row& r : extra)
    ADD_FAILURE() << "a new row " << std::get<0>(r) << " " << std::get<1>(r) << ".." << std::get<2>(r);
}

TEST(StoredRanges, EveryKeyTheGameNamesHasARowOrIsReadAsStoredOnPurpose) {
  const auto declared = declaredKeys();
  for (const std::string& k : declared) {
    const bool row = engine::rangeOf(keys::kStoredRanges, k) != nullptr;
    EXPECT_NE(row, kReadAsStored.count(k) == 1) << "\"" << k << "\": a row, or a reason to have none";
  }
  // The composed keys fall under their prefix rows.
  EXPECT_EQ(engine::rangeOf(keys::kStoredRanges, keys::accLevelOf("Car_Bolt").name)->max, keys::kMaxUpgradeLevel);
  EXPECT_EQ(engine::rangeOf(keys::kStoredRanges, keys::topSpeedOf(14).name)->max, keys::kMaxSpeed);
  EXPECT_EQ(engine::rangeOf(keys::kStoredRanges, keys::bonusShownOf(3).name)->max, 1);
  EXPECT_EQ(engine::rangeOf(keys::kStoredRanges, "Owned#12")->max, 1);
  EXPECT_EQ(engine::rangeOf(keys::kStoredRanges, "Owned#count")->max, kMax);
}

TEST(StoredRanges, TheRowsHoldWhatTheGameWrites) {
  struct Written {
    std::string key;
    std::int32_t value;
  } written[] = {
      {"Coins", kMax},
      {"Cash", 0},
      {"LevelsUnlocked", kMax},  // balances stop at the limit
      {"CurrentLevelNo", 19},
      {"CurrentCarNo", 14},
      {"MaxNos", 4},
      {keys::accLevelOf("Car_Eagle").name, 4},
      {"CurrentNos", kMax},
      {keys::topSpeedOf(14).name, 338},
      {"Total_Speed", 600},
      {"TUTORIAL", 1},
      {"Rate Us", 1},
      {"LoadNo", 1},
      {"Acc", 0},
      {"Owned#14", 1},
      {"Owned#count", 15},
  };
  for (const Written& w : written) {
    const engine::StoredRange* r = engine::rangeOf(keys::kStoredRanges, w.key);
    ASSERT_NE(r, nullptr) << w.key;
    EXPECT_TRUE(w.value >= r->min && w.value <= r->max) << w.key << " " << w.value;
  }
}

TEST(StoredRanges, EveryRowTurnsAwayWhatItCannotHoldAndKeepsItStored) {
  engine::log::setErrorsToStderr(false);
  int tried = 0;
  for (const engine::StoredRange& r : keys::kStoredRanges) {
    const std::string key = r.prefix ? std::string(r.key) + "7" : std::string(r.key);
    std::vector<std::int32_t> bad;
    if (r.min > kMin) bad.push_back(r.min - 1);
    if (r.min > kMin) bad.push_back(kMin);
    if (r.max < kMax) bad.push_back(r.max + 1);
    if (r.max < kMax) bad.push_back(kMax);
    for (std::int32_t v : bad) {
      SCOPED_TRACE(key + " = " + std::to_string(v));
      engine::log::clear();
      auto store = keys::checked(engine::makeMemoryStore());
      store->setInt(key, v);
      EXPECT_EQ(store->getInt(key, r.min), r.min);
      EXPECT_TRUE(engine::log::contains("store: \"" + key + "\" holds " + std::to_string(v)));
      store->setInt("other", 1);
      EXPECT_TRUE(store->hasKey(key));
      ++tried;
    }
    SCOPED_TRACE(key + " as text");
    engine::log::clear();
    auto store = keys::checked(engine::makeMemoryStore());
    store->setString(key, "12");
    EXPECT_EQ(store->getInt(key, r.min), r.min);
    EXPECT_TRUE(engine::log::contains("store: \"" + key + "\" holds text where the game reads a number"));
    EXPECT_EQ(store->getString(key, ""), "12") << "the text stays";
    ++tried;
  }
  std::printf("stored ranges: %d bad stored values tried over %zu rows\n", tried, std::size(keys::kStoredRanges));
  engine::log::setErrorsToStderr(true);
}

// A NULL in any key the game names (put there by another program) reads as the reader's
// default, whichever kind the reader asks for, with one line for the key.
TEST(StoredRanges, ANullInAnyKeyReadsAsTheReadersDefaultWithALine) {
  engine::log::setErrorsToStderr(false);
  testing_support::TempDir dir;
  const std::string path = dir.file("kestrel.db");
  engine::openStore(path).reset();
  std::vector<std::string> names = declaredKeys();
  for (const std::string& composed : {keys::accLevelOf("Car_Bolt").name, keys::topSpeedOf(3).name,
                                      keys::bonusShownOf(2).name, std::string("Owned#0"), std::string("Owned#count")})
    names.push_back(composed);
  std::string sql;
  for (std::size_t i = 0; i < names.size(); ++i)
    sql += "INSERT INTO kv VALUES('" + names[i] + "', " + (i % 2 ? "1" : "0") + ", NULL, NULL);";
  testing_support::rawSql(path, sql.c_str());
  engine::log::clear();
  auto store = keys::checked(engine::openStore(path));
  for (const std::string& key : names) {
    SCOPED_TRACE(key);
    EXPECT_EQ(store->getInt(key, 7), 7);
    EXPECT_EQ(store->getInt(key, 0), 0);
    EXPECT_EQ(store->getString(key, "d"), "d");
    EXPECT_TRUE(engine::log::contains("store: \"" + key + "\" holds NULL where its"));
  }
  std::size_t lines = 0;
  for (const auto& e : engine::log::history()) lines += e.level == engine::LogLevel::Error;
  EXPECT_EQ(lines, names.size()) << "one line per key";
  std::printf("stored ranges: a NULL read in %zu keys\n", names.size());
  engine::log::setErrorsToStderr(true);
}

}  // namespace
