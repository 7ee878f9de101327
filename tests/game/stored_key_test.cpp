// Reads and writes through the typed stored keys (game/game_state/StoredKey.h): what each key
// type puts in the store, the default a read falls back on, and the names of composed keys.
// That a misspelt key or a wrong-typed write does not build is shown by tests/probes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/game_state/StoredKeys.h"
#include "game/game_state/StoredRanges.h"

namespace {

namespace keys = game::keys;

TEST(StoredKey, ComposedKeysAppendTheNumberOrTheCarName) {
  struct Case {
    std::string built, expected;
  } cases[] = {
      {keys::topSpeedOf(0).name, "topspeed0"},
      {keys::topSpeedOf(14).name, "topspeed14"},
      {keys::bonusShownOf(3).name, "BONUS_3"},
      {keys::accLevelOf("Car_Kite").name, "AccLevelCar_Kite"},
      {keys::speedLevelOf("Car_Kite").name, "SpeedLevelCar_Kite"},
      {keys::nosLevelOf("Car_Kite").name, "NosLevelCar_Kite"},
      {keys::handlingLevelOf("Car_Kite").name, "HandlingLevelCar_Kite"},
      {keys::kAccLevel.of("").name, "AccLevel"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

// A key missing from the store reads as its own default, or as the one its reader passes.
TEST(StoredKey, AMissingKeyReadsAsTheKeysDefaultOrTheReadersOwn) {
  auto store = engine::makeMemoryStore();
  EXPECT_EQ(keys::get(*store, keys::kCoins), 0);
  EXPECT_EQ(keys::get(*store, keys::kTotal_NOS), 5);
  EXPECT_EQ(keys::get(*store, keys::kMaxNos), 1);
  EXPECT_EQ(keys::get(*store, keys::kCurrentNos, 1), 1);
  EXPECT_EQ(keys::get(*store, keys::kCurrentReward), "Null");
  EXPECT_EQ(keys::get(*store, keys::kFreeRide), false);
  EXPECT_EQ(keys::get(*store, keys::kFreeRide, true), true);
  EXPECT_EQ(keys::get(*store, keys::topSpeedOf(3), 212), 212);
  EXPECT_FALSE(store->hasKey("Coins")) << "reading writes nothing";
}

// What saves made before hold: integers as they are, flags as 1 and 0, text as text, under the
// same names.
TEST(StoredKey, WritesStoreWhatSavesHeldBefore) {
  auto store = engine::makeMemoryStore();
  keys::set(*store, keys::kCoins, 1200);
  keys::set(*store, keys::kFreeRide, true);
  keys::set(*store, keys::kDriftMode, false);
  keys::set(*store, keys::kPlayerNameString, std::string("Ada"));
  keys::set(*store, keys::accLevelOf("Car_Kite"), 3);
  keys::set(*store, keys::kOwned, std::vector<bool>{true, false, true});
  EXPECT_EQ(store->getInt("Coins", -1), 1200);
  EXPECT_EQ(store->getInt("FreeRide", -1), 1);
  EXPECT_EQ(store->getInt("DriftMode", -1), 0);
  EXPECT_EQ(store->getString("PlayerNameString", "?"), "Ada");
  EXPECT_EQ(store->getInt("AccLevelCar_Kite", -1), 3);
  EXPECT_EQ(store->getInt("Owned#count", -1), 3);
  EXPECT_EQ(store->getInt("Owned#2", -1), 1);
  // And they read back through the same keys.
  EXPECT_EQ(keys::get(*store, keys::kCoins), 1200);
  EXPECT_TRUE(keys::get(*store, keys::kFreeRide));
  EXPECT_EQ(keys::get(*store, keys::kOwned), (std::vector<bool>{true, false, true}));
}

// On the store the game plays on, a flag holding neither 0 nor 1 (put there by another
// program) reads as its reader's default.
TEST(StoredKey, AFlagReadsOneAsSetZeroAsClearAndAnythingElseAsTheDefault) {
  engine::log::setErrorsToStderr(false);
  auto store = keys::checked(engine::makeMemoryStore());
  struct Case {
    int stored;
    bool def, read;
  } cases[] = {{1, false, true}, {0, true, false}, {2, false, false}, {2, true, true}, {-1, true, true}};
  for (const Case& c : cases) {
    store->setInt("TimerMode", c.stored);
    EXPECT_EQ(keys::get(*store, keys::kTimerMode, c.def), c.read) << c.stored << " read with default " << c.def;
  }
  engine::log::setErrorsToStderr(true);
}

// The "Owned" array reads no more elements than there are cars, whatever length is stored.
TEST(StoredKey, TheOwnedArrayReadsAtMostOneElementPerCar) {
  auto store = engine::makeMemoryStore();
  store->setInt("Owned#count", 1000);
  EXPECT_EQ(keys::get(*store, keys::kOwned).size(), keys::kOwnedLength);
}

}  // namespace
