#pragma once
// The store of the page's game: the game's own SQLite store in the store folder, whose files
// are copied to the browser's IndexedDB (client/web/WebPage.h) after every durable flush,
// within a second after other commits, and when the page is hidden or closed; what was flushed is
// therefore never lost when the tab goes. Every call goes to the store it wraps.
#include <memory>

#include "engine/store/KeyValueStore.h"

namespace client::web {

class BrowserStore final : public engine::KeyValueStore {
 public:
  explicit BrowserStore(std::unique_ptr<engine::KeyValueStore> inner) : inner_(std::move(inner)) {}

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
  std::vector<engine::StoreEntry> entries() const override { return inner_->entries(); }

  // Durable, then copied to IndexedDB at once.
  void flush() override;
  // The frame's commit; its copy goes out with the next periodic sync.
  void endFrame() override;

  // The periodic copy: when something was committed since the last copy (the web main calls
  // it every second, and when the page is hidden).
  void syncIfChanged();

 private:
  std::unique_ptr<engine::KeyValueStore> inner_;
  bool written_ = false;    // writes not yet committed
  bool committed_ = false;  // commits not yet copied
};

}  // namespace client::web
