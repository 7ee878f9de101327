#pragma once
// Every name the game stores or reads in the key-value store, in one place:
//
//   engine::store().getInt(keys::kCurrentAd, 0);
//
// A key used anywhere in game/ or content/ is one of these constants, so a misspelt key fails
// to compile instead of reading a default for ever. Booleans are stored as 1 and 0.
#include <string_view>

namespace game::keys {

// Currencies and progress.
inline constexpr std::string_view kCoins = "Coins";                    // coin balance
inline constexpr std::string_view kCurrentLevelNo = "CurrentLevelNo";  // the level to play next
inline constexpr std::string_view kLevelsUnlocked = "LevelsUnlocked";  // highest level the player may start

// Ride setup.
inline constexpr std::string_view kMode = "Mode";          // 0 lets the parking challenge end by its score
inline constexpr std::string_view kFreeRide = "FreeRide";  // free-ride mode chosen
inline constexpr std::string_view kTraffic = "Traffic";    // traffic choice: 0 none, 1 light, 2 heavy

// Garage and cars.
inline constexpr std::string_view kCurrentCarNo = "CurrentCarNo";  // selected car number
inline constexpr std::string_view kOwned = "Owned";                // bool array: per car number, owned
inline constexpr std::string_view kTotalSpeed = "Total_Speed";     // top speed given to the next ride's car
inline constexpr std::string_view kTopSpeedPrefix = "topspeed";    // + car number: the car's upgraded top speed

// Settings.
inline constexpr std::string_view kCurrentAd = "CurrentAd";  // sound switch: 1 = muted
inline constexpr std::string_view kTutorial_Shown = "Tutorial_Shown";      // level-framework tutorial started
inline constexpr std::string_view kLoadNo = "LoadNo";

}  // namespace game::keys
