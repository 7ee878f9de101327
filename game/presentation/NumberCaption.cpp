/*
 * Polls the label's text every frame and switches the caption to match, calling setActive() only
 * when the state differs.
 */
#include "game/presentation/NumberCaption.h"

#include "engine/core/TypeRegistry.h"

namespace game {

bool NumberCaption::isNumber(std::string_view s) {
  // One leading minus is dropped, so "-12" passes while "-", "+5" and "1.5" do not.
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

void NumberCaption::update() {
  const engine::Text* t = value.get();
  engine::GameObject* c = caption.get();
  if (!c) return;
  const bool on = t && isNumber(t->text);
  if (c->activeSelf() != on) c->setActive(on);
}

KESTREL_REGISTER(NumberCaption) { r.field(MEMBER(value)).field(MEMBER(caption)); }

}  // namespace game
