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
#include <string_view>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace engine::boolarray {

std::vector<bool> get(const KeyValueStore& store, std::string_view name);
void set(KeyValueStore& store, std::string_view name, const std::vector<bool>& values);

}  // namespace engine::boolarray
