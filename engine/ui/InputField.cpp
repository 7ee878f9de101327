/*
 * Keeps the text within its character limit and reports changes and finished entries to scene
 * bindings first, then to code listeners.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

std::string utf8Prefix(const std::string& s, std::size_t n) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    bool continuation = (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
    if (continuation) continue;
    // Cutting at the next lead byte keeps the last character whole: "aéb" with n = 2 stops at byte
    // 3, after both bytes of é.
    if (count == n) return s.substr(0, i);
    ++count;
  }
  return s;
}

void InputField::setText(const std::string& t) {
  std::string next = limit_ > 0 ? utf8Prefix(t, static_cast<std::size_t>(limit_)) : t;
  // Compared after the cut, so adding to the end of a full field calls no handler.
  if (next == text_) return;
  text_ = std::move(next);
  invokeBoundCalls(onValueChanged, *this, Value(text_));
  onValueChangedListeners.invoke(text_);
}

void InputField::setCharacterLimit(int n) {
  if (n < 0) {
    log::error(cat("InputField \"", name(), "\": character limit ", n, " ignored (0 means unlimited)"));
    return;
  }
  limit_ = n;
  // Cuts the text already held, which runs the change handlers if it gets shorter.
  if (limit_ > 0) setText(text_);
}

void InputField::endEdit() {
  invokeBoundCalls(onEndEdit, *this, Value(text_));
  onEndEditListeners.invoke(text_);
}

KESTREL_REGISTER(InputField) {
  r.prop("text", &InputField::text, &InputField::setText)
      .prop("characterLimit", &InputField::characterLimit, &InputField::setCharacterLimit)
      .prop("interactable", &InputField::interactable, &InputField::setInteractable)
      .op("EndEdit", &InputField::endEdit)
      .primary("text");
}

}  // namespace engine
