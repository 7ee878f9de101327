#pragma once
// Bool arrays kept in the key-value store (the owned cars, for one).
//
// An array stored under `name` takes these keys of the store:
//   name + "#count"           the length, an integer
//   name + "#" + index        one integer per element, 1 (true) or 0 (false); index is
//                             written in decimal without leading zeros: "Owned#0", "Owned#12"
// A name that was never stored reads as an empty array, and a missing element reads as false.
// Storing a shorter array deletes the keys of the elements past its end. Keep '#' out of
// names whose arrays should not share keys with another array.
//
// A reader says how long an array the game can use (the owned cars: one per car). A stored
// length beyond that, or below 0, is a damaged value: it is reported in an error line and the
// elements the game can use are read (the first maxLength), so a bad length neither costs the
// player the cars they own nor makes the game read billions of keys.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace engine::boolarray {

// A bound for readers that know no better one.
inline constexpr std::size_t kDefaultMaxLength = 4096;

std::vector<bool> get(const KeyValueStore& store, std::string_view name, std::size_t maxLength = kDefaultMaxLength);
void set(KeyValueStore& store, std::string_view name, const std::vector<bool>& values);

}  // namespace engine::boolarray
