/*
 * shownAt_ holds the unscaled time of the last Show(), and a negative value means no notice is
 * running; update() hides the target and resets it when the time is up.
 */
#include "game/presentation/NoticeFlash.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

void NoticeFlash::start() {
  // If Show() ran before start(), hiding the target here would cut that notice short.
  if (shownAt_ < 0)
    if (auto* t = target.get()) t->setActive(false);
}

void NoticeFlash::Show() {
  if (auto* t = target.get()) t->setActive(true);
  shownAt_ = world().time().unscaledTime;
}

void NoticeFlash::update() {
  if (shownAt_ < 0 || world().time().unscaledTime - shownAt_ < seconds) return;
  if (auto* t = target.get()) t->setActive(false);
  shownAt_ = -1;
}

KESTREL_REGISTER(NoticeFlash) { r.field(MEMBER(target)).field(MEMBER(seconds)).op(MEMBER(Show)); }

}  // namespace game
