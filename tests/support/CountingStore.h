/*
 * Passes reads and writes through to an in-memory store but stops flushes at the wrapper, so a
 * test can write a key and compare the count before and after.
 */
#pragma once
// A memory store that counts flushes, to check which writes flush at once.
#include <memory>

#include "engine/store/KeyValueStore.h"

namespace testing_support {

class CountingStore : public engine::KeyValueStore {
 public:
  CountingStore() : inner_(engine::makeMemoryStore()) {}
  int flushes = 0;
  std::int32_t getInt(std::string_view k, std::int32_t d) const override { return inner_->getInt(k, d); }
  void setInt(std::string_view k, std::int32_t v) override { inner_->setInt(k, v); }
  std::string getString(std::string_view k, std::string_view d) const override { return inner_->getString(k, d); }
  void setString(std::string_view k, std::string_view v) override { inner_->setString(k, v); }
  bool hasKey(std::string_view k) const override { return inner_->hasKey(k); }
  std::vector<engine::StoreEntry> entries() const override { return inner_->entries(); }
  void deleteKey(std::string_view k) override { inner_->deleteKey(k); }
  // Goes no further than the counter: the inner store is not told.
  void flush() override { ++flushes; }
  // Does nothing, so the end of a frame adds no flush to the count.
  void endFrame() override {}

 private:
  std::unique_ptr<engine::KeyValueStore> inner_;
};

}  // namespace testing_support
