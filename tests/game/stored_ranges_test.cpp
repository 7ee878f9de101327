// The table of what the game can hold under each stored key (game/game_state/StoredRanges.h):
// every key the game names has a row or is read as stored on purpose, every row's limits hold
// what the game itself writes there, and a value past a row's limits, or of the wrong kind,
// reads as the reader's default with an error line and stays stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <set>
#include <sstream>
#include <string>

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

// The string constants declared in StoredKeys.h.
std::vector<std::string> declaredKeys() {
  std::ifstream in(std::string(KESTREL_SOURCE_DIR) + "/game/game_state/StoredKeys.h");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  static const std::regex decl(R"re(inline constexpr std::string_view k\w+ = "([^"]*)";)re");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), decl); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[1]);
  return out;
}

TEST(StoredRanges, EveryKeyTheGameNamesHasARowOrIsReadAsStoredOnPurpose) {
  const auto declared = declaredKeys();
  ASSERT_GT(declared.size(), 40u) << "StoredKeys.h was read";
  for (const std::string& k : declared) {
    const bool row = engine::rangeOf(keys::kStoredRanges, k) != nullptr;
    EXPECT_NE(row, kReadAsStored.count(k) == 1) << "\"" << k << "\": a row, or a reason to have none";
  }
  // The composed keys fall under their prefix rows.
  EXPECT_EQ(engine::rangeOf(keys::kStoredRanges, keys::accLevelOf("Car_Bolt"))->max, keys::kMaxUpgradeLevel);
  EXPECT_EQ(engine::rangeOf(keys::kStoredRanges, keys::topSpeedOf(14))->max, keys::kMaxSpeed);
  EXPECT_EQ(engine::rangeOf(keys::kStoredRanges, keys::bonusShownOf(3))->max, 1);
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
      {keys::accLevelOf("Car_Eagle"), 4},
      {"CurrentNos", kMax},
      {keys::topSpeedOf(14), 338},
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
  for (const std::string& composed : {keys::accLevelOf("Car_Bolt"), keys::topSpeedOf(3), keys::bonusShownOf(2),
                                      std::string("Owned#0"), std::string("Owned#count")})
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
