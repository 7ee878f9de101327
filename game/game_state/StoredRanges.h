#pragma once
// What the game can hold under each stored key it reads: one row per key (or per family of
// composed keys), beside the key names in StoredKeys.h. The store the game plays on checks
// every read against this table (engine/store/CheckedStore.h): a value outside its row reads
// as the reader's default, with an error line, and stays stored as it was.
//
//   world.setStore(game::keys::checked(engine::openStore(path)));
//
// Each range holds every value the game itself writes: balances and counters stop at the
// 32-bit limit (addToStoredInt), so they run to it; flags are 0 or 1; numbers of things run
// over the things the game has. Keys that nothing reads (DayTime, Traffic, ...) and keys that
// keep whatever number a control passed (Mode, Environment) have no row.
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/store/CheckedStore.h"
#include "game/game_state/StoredKeys.h"

namespace game::keys {

inline constexpr int kLastCarNo = 14;                        // car numbers run 0 to 14
inline constexpr int kLastLevelNo = 19;                      // level numbers run 0 to 19
inline constexpr int kMaxUpgradeLevel = 4;                   // each upgrade climbs from 0 to 4
inline constexpr int kMaxSpeed = 1'000'000;                  // far above any car's top speed with every upgrade
inline constexpr std::size_t kOwnedLength = kLastCarNo + 1;  // the "Owned" array: one per car

namespace detail {
inline constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
inline constexpr engine::StoredRange flag(std::string_view key, bool prefix = false) { return {key, 0, 1, prefix}; }
inline constexpr engine::StoredRange count(std::string_view key, bool prefix = false) { return {key, 0, kMax, prefix}; }
}  // namespace detail

inline constexpr engine::StoredRange kStoredRanges[] = {
    // Currencies and progress.
    detail::count(kCoins),
    detail::count(kCash),
    detail::count(kLevelsUnlocked),  // the hidden grant may raise it past the last level
    {kCurrentLevelNo, 0, kLastLevelNo},
    detail::count(kRaceReward),
    detail::count(kRaceRewardGem),
    // Ride setup ("Mode" and "Environment" keep whatever number a control passed).
    detail::flag(kFreeRide),
    detail::flag(kClassicRace),
    detail::flag(kDriftMode),
    detail::flag(kTimerMode),
    detail::flag(kSunnyView),
    detail::flag(kNightView),
    detail::flag(kRainView),
    detail::flag(kSnowView),
    // Garage, cars and nitrous. The "Owned" array's length is bounded by its reader.
    {kCurrentCarNo, 0, kLastCarNo},
    detail::flag("Owned#", true),
    detail::count("Owned#count"),
    {kAccLevel, 0, kMaxUpgradeLevel, true},
    {kSpeedLevel, 0, kMaxUpgradeLevel, true},
    {kNosLevel, 0, kMaxUpgradeLevel, true},
    {kHandlingLevel, 0, kMaxUpgradeLevel, true},
    {kMaxNos, 0, kMaxUpgradeLevel},
    detail::count(kCurrentNos),
    {kTopSpeedPrefix, 0, kMaxSpeed, true},
    {kTotal_Speed, 0, kMaxSpeed},
    detail::count(kTotal_NOS),
    detail::count(kLaps),
    {kAcc, 0, 100},
    {kTop, 0, 100},
    {kNosss, 0, 100},
    {kHand, 0, 100},
    // The booster store's settings.
    detail::count(kHealth_Multiplier),
    detail::count(kSpeed_Multiplier),
    detail::count(kEnemyDamage_Multiplier),
    detail::flag(kShield_Booster),
    detail::flag(kTimer_Booster),
    // Player, settings and flags.
    detail::flag(kNameEnable),
    detail::flag(kCurrentAd),
    detail::flag(kFullScreen),
    detail::flag(kSPLASH_VIDEO),
    detail::flag(kTUTORIAL),
    detail::flag(kRateUs),
    detail::flag(kLoadNo),
    // Daily bonus.
    detail::count(kUNLOCK_ITEM_INDEX),
    detail::count(kUNLOCK_DELAY),
    detail::count(kTotal_Bonus_Given),
    detail::flag(kBonusPrefix, true),
};

// The store with every read checked against kStoredRanges.
inline std::unique_ptr<engine::KeyValueStore> checked(std::unique_ptr<engine::KeyValueStore> store) {
  return engine::checkedStore(std::move(store), kStoredRanges);
}

}  // namespace game::keys
