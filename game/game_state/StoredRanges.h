#pragma once
// What the game can hold under each stored key it reads, made from the key table's own rows
// (game/game_state/StoredKeys.h): a key or family with a range gives a row, the "Owned" array
// gives one for its elements and one for its length. The store the game plays on checks every
// read against this table (engine/store/CheckedStore.h): a value outside its row reads as the
// reader's default, with an error line, and stays stored as it was.
//
//   world.setStore(game::keys::checked(engine::openStore(path)));
//
// Each range holds every value the game itself writes: balances and counters stop at the
// 32-bit limit (addToStoredInt), so they run to it; flags are 0 or 1; numbers of things run
// over the things the game has. Keys that nothing reads (DayTime, Traffic, ...), keys that
// keep whatever number a control passed (Mode, Environment) and text have no row.
#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/store/CheckedStore.h"
#include "game/game_state/StoredKeys.h"

namespace game::keys {

namespace detail {

template <class T>
constexpr std::size_t rowCount(const Key<T>& k) {
  return k.range ? 1 : 0;
}
template <class T>
constexpr std::size_t rowCount(const KeyFamily<T>& f) {
  return f.range ? 1 : 0;
}
constexpr std::size_t rowCount(const BoolArrayKey&) { return 2; }

template <std::size_t N, class T>
constexpr void addRows(std::array<engine::StoredRange, N>& out, std::size_t& i, const Key<T>& k) {
  if (k.range) out[i++] = {k.name, k.range->min, k.range->max, false};
}
template <std::size_t N, class T>
constexpr void addRows(std::array<engine::StoredRange, N>& out, std::size_t& i, const KeyFamily<T>& f) {
  if (f.range) out[i++] = {f.prefix, f.range->min, f.range->max, true};
}
template <std::size_t N>
constexpr void addRows(std::array<engine::StoredRange, N>& out, std::size_t& i, const BoolArrayKey& a) {
  out[i++] = {a.elementPrefix, kFlagRange.min, kFlagRange.max, true};
  out[i++] = {a.countKey, kCountRange.min, kCountRange.max, false};
}

template <class T>
constexpr std::string_view nameOf(const Key<T>& k) {
  return k.name;
}
template <class T>
constexpr std::string_view nameOf(const KeyFamily<T>& f) {
  return f.prefix;
}
constexpr std::string_view nameOf(const BoolArrayKey& a) { return a.name; }

#define KESTREL_COUNT_STORED_ROWS(Type, constant, ...) +rowCount(constant)
inline constexpr std::size_t kRowCount = 0 KESTREL_STORED_KEYS(KESTREL_COUNT_STORED_ROWS);
#undef KESTREL_COUNT_STORED_ROWS

consteval std::array<engine::StoredRange, kRowCount> storedRanges() {
  std::array<engine::StoredRange, kRowCount> out{};
  std::size_t i = 0;
#define KESTREL_ADD_STORED_ROWS(Type, constant, ...) addRows(out, i, constant);
  KESTREL_STORED_KEYS(KESTREL_ADD_STORED_ROWS)
#undef KESTREL_ADD_STORED_ROWS
  return out;
}

}  // namespace detail

inline constexpr std::array<engine::StoredRange, detail::kRowCount> kStoredRanges = detail::storedRanges();

// The name of every key in the table (a family's leading name, the array's name), in its order.
#define KESTREL_STORED_NAME(Type, constant, ...) detail::nameOf(constant),
inline constexpr std::string_view kStoredNames[] = {KESTREL_STORED_KEYS(KESTREL_STORED_NAME)};
#undef KESTREL_STORED_NAME

// The store with every read checked against kStoredRanges.
inline std::unique_ptr<engine::KeyValueStore> checked(std::unique_ptr<engine::KeyValueStore> store) {
  return engine::checkedStore(std::move(store), kStoredRanges);
}

}  // namespace game::keys
