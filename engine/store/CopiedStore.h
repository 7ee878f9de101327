#pragma once
// A store whose files are copied somewhere safer by a hook: the browser build keeps its SQLite
// store in a folder that lives in memory and copies it to the browser's IndexedDB
// (client/web/WebPage.h). Every call goes to the store it wraps; the hook runs
//   - after every durable flush, at once (so a flushed value is never lost with the page),
//   - from copyIfChanged(), when something was committed since the last copy (the owner calls
//     it every second and when the page is hidden or closed).
// A write not yet committed is committed first by copyIfChanged(), so the copy holds it.
#include <functional>
#include <memory>

#include "engine/store/KeyValueStore.h"

namespace engine {

class CopiedStore final : public KeyValueStore {
 public:
  CopiedStore(std::unique_ptr<KeyValueStore> inner, std::function<void()> copy)
      : inner_(std::move(inner)), copy_(std::move(copy)) {}

  std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const override {
    return inner_->getInt(key, defaultValue);
  }
  void setInt(std::string_view key, std::int32_t value) override;
  std::string getString(std::string_view key, std::string_view defaultValue) const override {
    return inner_->getString(key, defaultValue);
  }
  void setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) const override { return inner_->hasKey(key); }
  void deleteKey(std::string_view key) override;
  std::vector<StoreEntry> entries() const override { return inner_->entries(); }

  void flush() override;     // durable, then copied
  void endFrame() override;  // the frame's commit; copied by the next copyIfChanged()
  std::string unusableValue(std::string_view key) const override { return inner_->unusableValue(key); }
  std::string saveProblem() const override { return inner_->saveProblem(); }

  void copyIfChanged();

 private:
  std::unique_ptr<KeyValueStore> inner_;
  std::function<void()> copy_;
  bool written_ = false;    // writes not yet committed
  bool committed_ = false;  // commits not yet copied
};

}  // namespace engine
