#pragma once
// Changing a stored balance or counter. Balances are 32-bit in the store; a change that
// would pass the largest (or smallest) 32-bit integer stops at that limit instead of wrapping
// around to a large amount of the opposite sign.
#include <cstdint>
#include <string_view>

namespace game {

std::int32_t saturatingAdd(std::int32_t value, std::int64_t delta);

// Reads key (with readDefault), adds delta with saturation, writes the result (no flush) and
// returns it.
std::int32_t addToStoredInt(std::string_view key, std::int64_t delta, std::int32_t readDefault = 0);

}  // namespace game
