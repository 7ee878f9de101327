#pragma once
// Every name the game stores or reads in the key-value store, in one place:
//
//   engine::store().getInt(keys::kCurrentAd, 0);
//
// A key used anywhere in game/ or content/ is one of these constants, so a misspelt key fails
// to compile instead of reading a default for ever. Booleans are stored as 1 and 0.
#include <string_view>

namespace game::keys {

// Garage and cars.
inline constexpr std::string_view kCurrentCarNo = "CurrentCarNo";  // selected car number
inline constexpr std::string_view kOwned = "Owned";                // bool array: per car number, owned

// Settings.
inline constexpr std::string_view kCurrentAd = "CurrentAd";  // sound switch: 1 = muted

}  // namespace game::keys
