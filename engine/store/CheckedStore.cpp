/*
 * Puts a checking layer over another store. A typed read asks the wrapped store first; getInt then
 * looks for the key's range with rangeOf, and a value that does not fit goes through report, which
 * writes the error line. Writes and the remaining calls are handed on as they come. The reads are
 * const but share one mutable set of what has been reported already.
 */
#include "engine/store/CheckedStore.h"

#include <set>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

// An exact range returns at once wherever it stands in the table, while prefixes are only
// remembered until the whole table has been seen. With the prefixes "Acc" and "AccLevel", the key
// "AccLevel3" gets the second. Of two equal prefixes the earlier one stays. The result points into
// the caller's table.
const StoredRange* rangeOf(std::span<const StoredRange> ranges, std::string_view key) {
  const StoredRange* best = nullptr;
  for (const StoredRange& r : ranges) {
    if (!r.prefix) {
      if (r.key == key) return &r;
      continue;
    }
    if (key.size() >= r.key.size() && key.substr(0, r.key.size()) == r.key &&
        (!best || r.key.size() > best->key.size()))
      best = &r;
  }
  return best;
}

namespace {

class CheckedStore final : public KeyValueStore {
 public:
  CheckedStore(std::unique_ptr<KeyValueStore> inner, std::span<const StoredRange> ranges)
      : inner_(std::move(inner)), ranges_(ranges) {}

  std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const override {
    // A key that reads differently with two defaults holds no integer: it holds text, or a
    // value of neither kind.
    const std::int32_t v = inner_->getInt(key, defaultValue);
    if (v == defaultValue) {
      // The default comes back both for an unfit key and for a stored number equal to it. With
      // default 0, a stored 0 reads as 0 again when asked with default 1, but text then reads as 1
      // and is reported. hasKey keeps absent keys quiet.
      if (inner_->hasKey(key) && inner_->getInt(key, defaultValue == 0 ? 1 : 0) != v)
        reportKind(key, "holds text where the game reads a number", defaultValue);
      return v;
    }
    if (const StoredRange* r = rangeOf(ranges_, key); r && (v < r->min || v > r->max)) {
      report(key, cat("holds ", v, ", which the game cannot use (it takes ", r->min, " to ", r->max, ")"),
             defaultValue);
      return defaultValue;
    }
    return v;
  }
  std::string getString(std::string_view key, std::string_view defaultValue) const override {
    std::string s = inner_->getString(key, defaultValue);
    // The longer default cannot equal s, so a stored text that happens to match the default reads
    // the same twice and is not reported.
    if (s == defaultValue && inner_->hasKey(key) && inner_->getString(key, cat(defaultValue, "?")) != s)
      reportKind(key, "holds a number where the game reads text", cat("\"", defaultValue, "\""));
    return s;
  }
  void setInt(std::string_view key, std::int32_t value) override { inner_->setInt(key, value); }
  void setString(std::string_view key, std::string_view value) override { inner_->setString(key, value); }
  bool hasKey(std::string_view key) const override { return inner_->hasKey(key); }
  void deleteKey(std::string_view key) override { inner_->deleteKey(key); }
  std::vector<StoreEntry> entries() const override { return inner_->entries(); }  // as stored
  void flush() override { inner_->flush(); }
  void endFrame() override { inner_->endFrame(); }
  std::string unusableValue(std::string_view key) const override { return inner_->unusableValue(key); }
  std::string saveProblem() const override { return inner_->saveProblem(); }

 private:
  // A key of the other kind, or holding a value of neither kind (what it holds is said then).
  template <class D>
  void reportKind(std::string_view key, const char* otherKind, const D& defaultValue) const {
    // An empty answer means that the value is sound but of the other kind, so the caller's wording
    // is used.
    const std::string what = inner_->unusableValue(key);
    report(key, what.empty() ? std::string(otherKind) : cat("holds ", what, ", which the game cannot read"),
           defaultValue);
  }
  template <class D>
  void report(std::string_view key, const std::string& what, const D& defaultValue) const {
    // The message is part of the id: a key that holds 99 and later 120, both out of range, is
    // reported once for each.
    std::string id = cat(key, '\n', what);
    if (!reported_.insert(std::move(id)).second) return;
    log::error(cat("store: \"", key, "\" ", what, "; reading ", defaultValue, " instead (the stored value is kept)"));
  }

  std::unique_ptr<KeyValueStore> inner_;
  std::span<const StoredRange> ranges_;
  mutable std::set<std::string> reported_;
};

}  // namespace

std::unique_ptr<KeyValueStore> checkedStore(std::unique_ptr<KeyValueStore> inner, std::span<const StoredRange> ranges) {
  return std::make_unique<CheckedStore>(std::move(inner), ranges);
}

}  // namespace engine
