#pragma once
// Every name the game stores or reads in the key-value store, in one place, so a misspelt key
// fails to compile instead of reading a default for ever. Booleans are stored as 1 and 0.
#include <string_view>

namespace game::keys {

// Ride setup, written by the main menu before a ride.
inline constexpr std::string_view kDayTime = "DayTime";  // 0 morning, 1 noon, 2 evening

}  // namespace game::keys
