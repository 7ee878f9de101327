/*
 * Two coroutines hand over to each other after their waits, which makes an endless blink without a
 * loop in either one. start() launches only the first, so a single wait is pending at a time.
 */
#include "game/presentation/enableDisableScript.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void enableDisableScript::start() {
  if (gameObject().children().empty())
    engine::log::warning(engine::cat("enableDisableScript on '", name(), "': no child to blink"));
  startCoroutine(&enableDisableScript::EnableIt);
}

void enableDisableScript::showChild(bool on) {
  // Looked up afresh on each change, so children removed or reordered during a wait do not leave a
  // stale pointer.
  if (!gameObject().children().empty()) gameObject().children().front()->setActive(on);
}

engine::Routine enableDisableScript::EnableIt() {
  co_await engine::wait::seconds(kHidden);
  showChild(true);
  startCoroutine(&enableDisableScript::DisableIt);
}

engine::Routine enableDisableScript::DisableIt() {
  co_await engine::wait::seconds(kShown);
  showChild(false);
  startCoroutine(&enableDisableScript::EnableIt);
}

KESTREL_REGISTER(enableDisableScript) { r.routine(MEMBER(EnableIt)).routine(MEMBER(DisableIt)); }

}  // namespace game
