#pragma once
// Changing a stored balance or counter. Balances are 32-bit in the store; a change that
// would pass the largest (or smallest) 32-bit integer stops at that limit instead of wrapping
// around to a large amount of the opposite sign.
#include <concepts>
#include <cstdint>

#include "game/game_state/StoredKey.h"

namespace game {

std::int32_t saturatingAdd(std::int32_t value, std::int64_t delta);

template <class K>
concept StoredIntKey = keys::SingleKey<K> && std::same_as<typename K::Value, int>;

// Reads key (with readDefault), adds delta with saturation, writes the result (no flush) and
// returns it.
template <StoredIntKey K>
std::int32_t addToStoredInt(const K& key, std::int64_t delta, std::int32_t readDefault) {
  const std::int32_t v = saturatingAdd(keys::get(key, readDefault), delta);
  keys::set(key, v);
  return v;
}
// The same, reading with the key's own default.
template <StoredIntKey K>
std::int32_t addToStoredInt(const K& key, std::int64_t delta) {
  return addToStoredInt(key, delta, key.def);
}

}  // namespace game
