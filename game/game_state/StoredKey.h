#pragma once
// Typed stored keys, and the reads and writes that go through them:
//
//   inline constexpr Key<int> kCoins{"Coins", 0, kCountRange};   // name, default, what it may hold
//   int coins = keys::get(kCoins);                 // the key's own default when nothing is stored
//   int nos = keys::get(kCurrentNos, 1);           // a reader may still pass its own default
//   keys::set(kCoins, coins + 5);
//   keys::set(kFreeRide, true);                    // a flag takes a bool, text takes text
//   keys::get(keys::accLevelOf("Car_Kite"));       // a key of a family: the family's name + a suffix
//
// A key's type is what the game reads and writes there: a write of another type (text into a
// number, a number into a flag) fails to compile, as does a key that is not declared. Flags
// are stored as 1 and 0. The range of an integer key (or of a family) is what the checked store
// lets a read give back (game/game_state/StoredRanges.h); keys without one read as stored.
// These read and write the current world's store; each also takes a store as its first argument.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/World.h"
#include "engine/store/BoolArray.h"
#include "engine/store/KeyValueStore.h"

namespace game::keys {

// The integers a stored key may hold.
struct Range {
  std::int32_t min = 0;
  std::int32_t max = 0;
};
inline constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
inline constexpr Range kFlagRange{0, 1};
// Balances and counters stop at the 32-bit limit when they grow (addToStoredInt).
inline constexpr Range kCountRange{0, kMaxInt};
// No range: the key is read as stored (nothing reads it, or it keeps whatever a control passed).
inline constexpr std::optional<Range> kAsStored = std::nullopt;

template <class T>
concept StoredType = std::same_as<T, int> || std::same_as<T, bool> || std::same_as<T, std::string>;

// A default as a constant can hold it: text defaults are views of literals.
template <StoredType T>
using DefaultOf = std::conditional_t<std::same_as<T, std::string>, std::string_view, T>;

// Flags hold 0 or 1 unless said otherwise; integers and text have no range unless given one.
template <StoredType T>
inline constexpr std::optional<Range> kUsualRange = std::same_as<T, bool> ? std::optional<Range>(kFlagRange)
                                                                          : kAsStored;

template <StoredType T>
struct Key {
  using Value = T;
  std::string_view name;
  DefaultOf<T> def{};
  std::optional<Range> range = kUsualRange<T>;
};

// A key of a family: the family's name followed by a suffix ("AccLevelCar_Kite", "topspeed3").
template <StoredType T>
struct ComposedKey {
  using Value = T;
  std::string name;
  DefaultOf<T> def{};
};

// Keys that share a leading name and what they hold; the range covers every key of the family
// and the leading name alone.
template <StoredType T>
struct KeyFamily {
  using Value = T;
  std::string_view prefix;
  DefaultOf<T> def{};
  std::optional<Range> range = kUsualRange<T>;

  ComposedKey<T> of(std::string_view suffix) const {
    std::string name(prefix);
    name += suffix;
    return {std::move(name), def};
  }
  // The leading name alone, a key of its own.
  ComposedKey<T> alone() const { return of({}); }
};

// A bool array (engine/store/BoolArray.h) of a known length. Its element and length keys are
// spelt out for the range table, and checked here against the array's own key layout.
struct BoolArrayKey {
  std::string_view name;
  std::string_view elementPrefix;  // name + "#"
  std::string_view countKey;       // name + "#count"
  std::size_t length = 0;          // the most elements the game reads

  consteval BoolArrayKey(std::string_view n, std::string_view e, std::string_view c, std::size_t len)
      : name(n), elementPrefix(e), countKey(c), length(len) {
    // A throw in a constant expression stops the build.
    if (e.substr(0, n.size()) != n || e.substr(n.size()) != "#") throw "elementPrefix is the name and '#'";
    if (c.substr(0, e.size()) != e || c.substr(e.size()) != "count") throw "countKey is the name and \"#count\"";
  }
};

// Anything read or written as one value: a key or a key of a family.
template <class K>
concept SingleKey = requires(const K& k) {
  typename K::Value;
  { k.name } -> std::convertible_to<std::string_view>;
  k.def;
};

// What may be written under a key: exactly its type, or for text anything that reads as text.
template <class K, class V>
concept WritableAs = SingleKey<K> &&
    (std::same_as<typename K::Value, std::string> ? std::convertible_to<const V&, std::string_view>
                                                  : std::same_as<std::remove_cvref_t<V>, typename K::Value>);

template <SingleKey K>
typename K::Value get(const engine::KeyValueStore& s, const K& k, DefaultOf<typename K::Value> def) {
  using T = typename K::Value;
  if constexpr (std::same_as<T, int>)
    return s.getInt(k.name, def);
  else if constexpr (std::same_as<T, bool>)
    return s.getInt(k.name, def ? 1 : 0) != 0;
  else
    return s.getString(k.name, def);
}
template <SingleKey K>
typename K::Value get(const engine::KeyValueStore& s, const K& k) {
  return get(s, k, k.def);
}
template <SingleKey K>
typename K::Value get(const K& k) {
  return get(engine::store(), k, k.def);
}
template <SingleKey K>
typename K::Value get(const K& k, DefaultOf<typename K::Value> def) {
  return get(engine::store(), k, def);
}

template <SingleKey K, class V>
requires WritableAs<K, V>
void set(engine::KeyValueStore& s, const K& k, const V& v) {
  using T = typename K::Value;
  if constexpr (std::same_as<T, int>)
    s.setInt(k.name, v);
  else if constexpr (std::same_as<T, bool>)
    s.setInt(k.name, v ? 1 : 0);
  else
    s.setString(k.name, v);
}
template <SingleKey K, class V>
requires WritableAs<K, V>
void set(const K& k, const V& v) { set(engine::store(), k, v); }

// Written and made durable at once.
template <SingleKey K, class V>
requires WritableAs<K, V>
void setFlushed(const K& k, const V& v) {
  set(engine::store(), k, v);
  engine::store().flush();
}

inline std::vector<bool> get(const engine::KeyValueStore& s, const BoolArrayKey& k) {
  return engine::boolarray::get(s, k.name, k.length);
}
inline std::vector<bool> get(const BoolArrayKey& k) { return get(engine::store(), k); }
inline void set(engine::KeyValueStore& s, const BoolArrayKey& k, const std::vector<bool>& v) {
  engine::boolarray::set(s, k.name, v);
}
inline void set(const BoolArrayKey& k, const std::vector<bool>& v) { set(engine::store(), k, v); }

}  // namespace game::keys
