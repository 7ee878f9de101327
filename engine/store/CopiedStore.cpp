/*
 * Forwards each call to the wrapped store and tracks with two flags what the hook has yet to copy:
 * a write raises written_, the frame's commit turns it into committed_, and a flush or
 * copyIfChanged clears both.
 */
#include "engine/store/CopiedStore.h"

namespace engine {

void CopiedStore::setInt(std::string_view key, std::int32_t value) {
  inner_->setInt(key, value);
  written_ = true;
}

void CopiedStore::setString(std::string_view key, std::string_view value) {
  inner_->setString(key, value);
  written_ = true;
}

void CopiedStore::deleteKey(std::string_view key) {
  inner_->deleteKey(key);
  written_ = true;
}

void CopiedStore::flush() {
  inner_->flush();
  written_ = false;
  committed_ = false;
  if (copy_) copy_();
}

void CopiedStore::endFrame() {
  inner_->endFrame();
  if (written_) committed_ = true;
  written_ = false;
}

void CopiedStore::copyIfChanged() {
  if (written_) endFrame();
  if (!committed_) return;
  committed_ = false;
  if (copy_) copy_();
}

}  // namespace engine
