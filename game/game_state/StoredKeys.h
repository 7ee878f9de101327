#pragma once
// The names of the stored keys, one constant each, so that a key is spelt in one place.
// (Types, defaults, writers and readers of each key are described with the data manager.)
namespace game::keys {

inline constexpr const char* Coins = "Coins";
inline constexpr const char* CurrentLevelNo = "CurrentLevelNo";
inline constexpr const char* LevelsUnlocked = "LevelsUnlocked";
inline constexpr const char* Mode = "Mode";
inline constexpr const char* FreeRide = "FreeRide";
inline constexpr const char* Traffic = "Traffic";

}  // namespace game::keys
