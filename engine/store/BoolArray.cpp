/*
 * Spreads an array of bools over integer keys of a store, one for the length and one per element.
 * Both directions build their keys with the same two helpers, so a change of key format there
 * makes arrays stored earlier unreadable.
 */
#include "engine/store/BoolArray.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::boolarray {
namespace {
std::string countKey(std::string_view name) { return cat(name, "#count"); }
std::string elementKey(std::string_view name, std::size_t i) { return cat(name, "#", static_cast<unsigned long>(i)); }
}  // namespace

std::vector<bool> get(const KeyValueStore& store, std::string_view name, std::size_t maxLength) {
  const std::int32_t count = store.getInt(countKey(name), 0);
  if (count < 0) {
    log::error(cat("store: the bool array \"", name, "\" has a negative length (", count, "); reading it as empty"));
    return {};
  }
  std::size_t length = static_cast<std::size_t>(count);
  if (length > maxLength) {
    log::error(cat("store: the bool array \"", name, "\" says it holds ", count, " elements, more than the ",
                   static_cast<unsigned long>(maxLength), " the game has; reading the first ",
                   static_cast<unsigned long>(maxLength)));
    // With a stored count of 20 and a maxLength of 15, elements 0 to 14 are read and the store
    // keeps its 20.
    length = maxLength;
  }
  std::vector<bool> values(length);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = store.getInt(elementKey(name, i), 0) != 0;
  return values;
}

void set(KeyValueStore& store, std::string_view name, const std::vector<bool>& values) {
  const std::string count = countKey(name);
  // The old length has to be read before the next line overwrites it, since it tells which
  // elements are left over.
  const std::int32_t before = store.getInt(count, 0);
  store.setInt(count, static_cast<std::int32_t>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) store.setInt(elementKey(name, i), values[i] ? 1 : 0);
  // Going from 5 elements to 3 deletes #3 and #4. The before > 0 test keeps a negative stored
  // length from becoming a huge unsigned bound.
  for (std::size_t i = values.size(); before > 0 && i < static_cast<std::size_t>(before); ++i)
    store.deleteKey(elementKey(name, i));
}

}  // namespace engine::boolarray
