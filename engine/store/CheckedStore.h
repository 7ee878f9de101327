#pragma once
// A store whose reads are checked against what the game can hold. It wraps another store and
// passes every write through unchanged; a read of a key whose stored value the game cannot use
// gets the reader's default instead, with an error line:
//   - an integer outside its key's range ("CurrentCarNo" 99 when cars run 0 to 14);
//   - a key stored as text where a number is read, or as a number where text is read;
//   - a key holding a value of neither kind (KeyValueStore::unusableValue: NULL, a decimal, ...).
// The stored value itself is left as it is (nothing is lost or rewritten by reading), and each
// bad value is reported once per run, not on every read of it.
//
//   constexpr engine::StoredRange kRanges[] = {{"CurrentCarNo", 0, 14}, {"AccLevel", 0, 4, true}};
//   world.setStore(engine::checkedStore(engine::openStore(path), kRanges));
//
// A range names a key exactly, or (prefix = true) every key that starts with it; an exact
// range wins over a prefix, and a longer prefix over a shorter one. Keys without a range are
// read as stored.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/store/KeyValueStore.h"

namespace engine {

struct StoredRange {
  std::string_view key;
  std::int32_t min = 0;
  std::int32_t max = 0;
  bool prefix = false;
};

// The range that applies to key, or none.
const StoredRange* rangeOf(std::span<const StoredRange> ranges, std::string_view key);

// ranges must outlive the store (a table of constants).
std::unique_ptr<KeyValueStore> checkedStore(std::unique_ptr<KeyValueStore> inner, std::span<const StoredRange> ranges);

}  // namespace engine
