#pragma once
// Every key the game stores or reads in the key-value store, in one table: its name, its type
// (what the game reads and writes there), its default and what it may hold. Read and write
// through the typed helpers (game/game_state/StoredKey.h):
//
//   int coins = keys::get(keys::kCoins);
//   keys::set(keys::accLevelOf(car->name()), level);
//
// A misspelt key, or a value of the wrong type, fails to compile. Flags are stored as 1 and 0;
// the flags that the data manager's integer properties write stay integers of range 0..1.
// Coins are stored under "Coins", gems under "Cash". The checked store's range table is made
// from the same rows (StoredRanges.h).
#include <cstddef>
#include <string>
#include <string_view>

#include "game/game_state/StoredKey.h"

namespace game::keys {

inline constexpr int kLastCarNo = 14;                        // car numbers run 0 to 14
inline constexpr int kLastLevelNo = 19;                      // level numbers run 0 to 19
inline constexpr int kMaxUpgradeLevel = 4;                   // each upgrade climbs from 0 to 4
inline constexpr int kMaxSpeed = 1'000'000;                  // far above any car's top speed with every upgrade
inline constexpr std::size_t kOwnedLength = kLastCarNo + 1;  // the "Owned" array: one per car

inline constexpr Range kLevelNoRange{0, kLastLevelNo};
inline constexpr Range kCarNoRange{0, kLastCarNo};
inline constexpr Range kUpgradeRange{0, kMaxUpgradeLevel};
inline constexpr Range kSpeedRange{0, kMaxSpeed};
inline constexpr Range kPercentRange{0, 100};
inline constexpr Range kAntiAliasingRange{0, 2};  // the window's smoothings of the world's edges

// X(type, constant, stored name, default[, range]): one row per key or family of keys.
// clang-format off
#define KESTREL_STORED_KEYS(X)                                                                          \
  /* Currencies and progress. */                                                                        \
  X(Key<int>, kCoins, "Coins", 0, kCountRange)                      /* coin balance */                  \
  X(Key<int>, kCash, "Cash", 0, kCountRange)                        /* gem balance */                   \
  X(Key<int>, kLevelsUnlocked, "LevelsUnlocked", 0, kCountRange)    /* raise-only; a hidden grant may   \
                                                                       raise it past the last level */  \
  X(Key<int>, kCurrentLevelNo, "CurrentLevelNo", 0, kLevelNoRange)  /* the level to play next */        \
  X(Key<int>, kRaceReward, "RaceReward", 0, kCountRange)            /* coins of the current level */    \
  X(Key<int>, kRaceRewardGem, "RaceRewardGem", 0, kCountRange)      /* gems of the current level */     \
  /* Ride setup, written by the main menu before a ride. The four mode flags and the four weather       \
     flags are always written as a set, exactly one of them set. */                                     \
  X(Key<int>, kMode, "Mode", 0, kAsStored)                          /* the number a mode control passed;\
                                                                       parking compares it with 0 */    \
  X(Key<bool>, kFreeRide, "FreeRide", false)                                                            \
  X(Key<bool>, kClassicRace, "ClassicRace", false)                                                      \
  X(Key<bool>, kDriftMode, "DriftMode", false)                                                          \
  X(Key<bool>, kTimerMode, "TimerMode", false)                                                          \
  X(Key<int>, kEnvironment, "Environment", 0, kAsStored)            /* 0..3, kept as the menu passed */ \
  X(Key<bool>, kSunnyView, "SunnyView", false)                                                          \
  X(Key<bool>, kNightView, "NightView", false)                                                          \
  X(Key<bool>, kRainView, "RainView", false)                                                            \
  X(Key<bool>, kSnowView, "SnowView", false)                                                            \
  X(Key<int>, kDayTime, "DayTime", 1, kAsStored)                    /* kept as the menu passed */       \
  X(Key<int>, kTraffic, "Traffic", 0, kAsStored)                    /* kept as the menu passed */       \
  /* Garage, cars and nitrous. */                                                                       \
  X(Key<int>, kCurrentCarNo, "CurrentCarNo", 0, kCarNoRange)        /* selected car number */           \
  X(BoolArrayKey, kOwned, "Owned", "Owned#", "Owned#count", kOwnedLength)  /* per car number, owned */  \
  /* The four upgrade levels. Alone, each is the copy of the shown car's level; followed by a car's     \
     scene-object name, that car's own level (accLevelOf and the like below). */                        \
  X(KeyFamily<int>, kAccLevel, "AccLevel", 0, kUpgradeRange)                                            \
  X(KeyFamily<int>, kSpeedLevel, "SpeedLevel", 0, kUpgradeRange)                                        \
  X(KeyFamily<int>, kNosLevel, "NosLevel", 0, kUpgradeRange)                                            \
  X(KeyFamily<int>, kHandlingLevel, "HandlingLevel", 0, kUpgradeRange)                                  \
  X(Key<int>, kMaxNos, "MaxNos", 1, kUpgradeRange)                  /* charges granted at ride start */ \
  X(Key<int>, kCurrentNos, "CurrentNos", 0, kCountRange)            /* charges in stock */              \
  /* Followed by a car number in decimal digits without leading zeros: that car's top speed. */         \
  X(KeyFamily<int>, kTopSpeed, "topspeed", 0, kSpeedRange)                                              \
  X(Key<int>, kTotal_Speed, "Total_Speed", 0, kSpeedRange)          /* top speed of the next ride */    \
  X(Key<int>, kTotal_NOS, "Total_NOS", 5, kCountRange)              /* nitrous of the player car */     \
  X(Key<int>, kLaps, "Laps", 0, kCountRange)                        /* read at a finish; never written*/\
  /* Boost percentages shown in the garage. */                                                          \
  X(Key<int>, kAcc, "Acc", 0, kPercentRange)                                                            \
  X(Key<int>, kTop, "Top", 0, kPercentRange)                                                            \
  X(Key<int>, kNosss, "Nosss", 0, kPercentRange)                                                        \
  X(Key<int>, kHand, "Hand", 0, kPercentRange)                                                          \
  /* The level framework's booster store settings. */                                                   \
  X(Key<int>, kHealth_Multiplier, "Health_Multiplier", 0, kCountRange)                                  \
  X(Key<int>, kSpeed_Multiplier, "Speed_Multiplier", 0, kCountRange)                                    \
  X(Key<int>, kEnemyDamage_Multiplier, "EnemyDamage_Multiplier", 0, kCountRange)                        \
  X(Key<bool>, kShield_Booster, "Shield_Booster", false)                                                \
  X(Key<bool>, kTimer_Booster, "Timer_Booster", false)                                                  \
  /* Player, settings and flags. */                                                                     \
  X(Key<std::string>, kPlayerNameString, "PlayerNameString", "")                                        \
  X(Key<bool>, kNameEnable, "NameEnable", false)                    /* a name has been entered */       \
  X(Key<int>, kCurrentAd, "CurrentAd", 0, kFlagRange)               /* sound switch: 1 = muted */       \
  X(Key<bool>, kFullScreen, "FullScreen", false)                    /* the window fills the display */  \
  X(Key<int>, kAntiAliasing, "AntiAliasing", 2, kAntiAliasingRange) /* 0 off, 1 edge pass, 2 multi-     \
                                                                       sampled (client/FramePicture.h) */\
  X(Key<int>, kSPLASH_VIDEO, "SPLASH_VIDEO", 0, kFlagRange)         /* intro video watched or skipped */\
  X(Key<int>, kTUTORIAL, "TUTORIAL", 0, kFlagRange)                 /* driving tutorial completed */    \
  X(Key<bool>, kTutorial_Shown, "Tutorial_Shown", false, kAsStored) /* framework tutorial started;     \
                                                                       nothing reads it */              \
  X(Key<int>, kRateUs, "Rate Us", 0, kFlagRange)                    /* a rate control was pressed */    \
  X(Key<int>, kLoadNo, "LoadNo", 0, kFlagRange)                                                         \
  X(Key<std::string>, kCurrentReward, "CurrentReward", "Null")      /* reward type last asked for */    \
  /* Daily bonus. */                                                                                    \
  X(Key<std::string>, kGAME_LAST_OPENED, "GAME_LAST_OPENED", "")    /* local date and time */           \
  X(Key<int>, kUNLOCK_ITEM_INDEX, "UNLOCK_ITEM_INDEX", 0, kCountRange)                                  \
  X(Key<int>, kUNLOCK_DELAY, "UNLOCK_DELAY", 1, kCountRange)                                            \
  X(Key<int>, kTotal_Bonus_Given, "Total_Bonus_Given", 0, kCountRange)                                  \
  /* Followed by a bonus id in decimal digits: that bonus item was already granted. */                  \
  X(KeyFamily<bool>, kBonusShown, "BONUS_", false)
// clang-format on

#define KESTREL_DECLARE_STORED_KEY(Type, constant, ...) inline constexpr Type constant{__VA_ARGS__};
KESTREL_STORED_KEYS(KESTREL_DECLARE_STORED_KEY)
#undef KESTREL_DECLARE_STORED_KEY

// Keys of the families.
inline ComposedKey<int> accLevelOf(std::string_view carName) { return kAccLevel.of(carName); }
inline ComposedKey<int> speedLevelOf(std::string_view carName) { return kSpeedLevel.of(carName); }
inline ComposedKey<int> nosLevelOf(std::string_view carName) { return kNosLevel.of(carName); }
inline ComposedKey<int> handlingLevelOf(std::string_view carName) { return kHandlingLevel.of(carName); }
inline ComposedKey<int> topSpeedOf(int carNo) { return kTopSpeed.of(std::to_string(carNo)); }
inline ComposedKey<bool> bonusShownOf(int bonusId) { return kBonusShown.of(std::to_string(bonusId)); }

}  // namespace game::keys
