/*
 * Forwards writes to the wrapped store and keeps two flags on how far they have got: written, then
 * committed but not yet copied to IndexedDB.
 */
#include "client/web/BrowserStore.h"

#include "client/web/WebPage.h"

namespace client::web {

void BrowserStore::setInt(std::string_view key, std::int32_t value) {
  inner_->setInt(key, value);
  written_ = true;
}

void BrowserStore::setString(std::string_view key, std::string_view value) {
  inner_->setString(key, value);
  written_ = true;
}

void BrowserStore::deleteKey(std::string_view key) {
  inner_->deleteKey(key);
  written_ = true;
}

void BrowserStore::flush() {
  inner_->flush();
  written_ = false;
  committed_ = false;
  syncStore();
}

void BrowserStore::endFrame() {
  inner_->endFrame();
  if (written_) committed_ = true;
  written_ = false;
}

void BrowserStore::syncIfChanged() {
  // Commits pending writes first, so that the copy below includes them; with neither flag set, no
  // copy is made.
  if (written_) {
    inner_->endFrame();
    written_ = false;
    committed_ = true;
  }
  if (!committed_) return;
  committed_ = false;
  syncStore();
}

}  // namespace client::web
