// The store that lives only as long as the process: tests and scenarios use it, and the game
// falls back to it when no file can be opened.
#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {

// A key holds one value of one kind at a time. Storing the other kind replaces it, and a read of
// the wrong kind gets the default although hasKey() is true.
class MemoryStore final : public KeyValueStore {
 public:
  // With an empty reason saveProblem() stays empty whatever is written, which is what
  // makeMemoryStore() relies on.
  explicit MemoryStore(std::string unsaved = {}) : unsaved_(std::move(unsaved)) {}
  std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const override {
    auto it = values_.find(key);
    return it != values_.end() && !it->second.isString ? it->second.ival : defaultValue;
  }
  void setInt(std::string_view key, std::int32_t value) override {
    written_ = true;
    Value& v = slot(key);
    v.isString = false;
    v.ival = value;
    v.sval.clear();
  }
  std::string getString(std::string_view key, std::string_view defaultValue) const override {
    auto it = values_.find(key);
    return it != values_.end() && it->second.isString ? it->second.sval : std::string(defaultValue);
  }
  void setString(std::string_view key, std::string_view value) override {
    written_ = true;
    Value& v = slot(key);
    v.isString = true;
    v.ival = 0;
    v.sval.assign(value);
  }
  bool hasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
  void deleteKey(std::string_view key) override {
    // Deleting counts as a write even when the key is absent, and written_ is not set back
    // afterwards.
    written_ = true;
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
  }
  std::vector<StoreEntry> entries() const override {
    std::vector<StoreEntry> out;
    out.reserve(values_.size());
    for (const auto& [k, v] : values_) out.push_back({k, v.isString, v.ival, v.sval});
    // The hash map has no useful order, so sorting by key makes the list the same for the same
    // contents.
    std::sort(out.begin(), out.end(), [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
    return out;
  }
  void flush() override {}
  void endFrame() override {}
  std::string saveProblem() const override { return written_ ? unsaved_ : std::string(); }

 private:
  struct Value {
    bool isString = false;
    std::int32_t ival = 0;
    std::string sval;
  };
  // is_transparent, here and in std::equal_to<>, lets find() take a string_view without building a
  // std::string for each read. Stored keys are hashed through string_view too, so both forms of a
  // key give the same hash.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  // Finds the key's value or adds an empty one, so only writers may call it: a read through it
  // would make hasKey() true. The caller sets all three fields, leaving nothing of the former kind
  // behind.
  Value& slot(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Value{}).first;
    return it->second;
  }
  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
  std::string unsaved_;   // why nothing written is kept, for a store standing in for a file
  bool written_ = false;  // something was written
};

}  // namespace

std::unique_ptr<KeyValueStore> makeMemoryStore() { return std::make_unique<MemoryStore>(); }

std::unique_ptr<KeyValueStore> makeStandInStore(std::string why) {
  return std::make_unique<MemoryStore>(std::move(why));
}

}  // namespace engine
