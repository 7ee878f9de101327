/*
 * Handles a press on the star row or the rate button of the rate panel. Both paths first fetch the
 * results controller and stop without one, then do their own part (pictures and message, or the
 * store link) and end in handOver, which sends the panel away, restores the time scale and stores
 * the rating. The message hides itself through the Fade coroutine.
 */
#include "game/rewards/ratursScript.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/App.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "game/game_state/StoredKeys.h"
#include "game/game_state/_DataManager.h"
#include "game/levels/_UIController.h"

namespace game {
namespace {
// With a data manager the value goes through its setter; without one the key is written and
// flushed here, so the rating is kept either way.
void storeRated() {
  if (_DataManager* dm = _DataManager::Instance.get()) {
    dm->setRateUs(1);
  } else {
    keys::set(keys::kRateUs, 1);
    engine::store().flush();
  }
}
}  // namespace

void ratursScript::start() {
  if (Message.live()) Message->gameObject().setActive(false);
}

_UIController* ratursScript::results(const char* what) const {
  _UIController* ui = _UIController::Instance.get();
  if (!ui) engine::log::error(engine::cat("ratursScript.", what, ": there is no results controller in the scene"));
  return ui;
}

void ratursScript::handOver(_UIController& ui) {
  ui.Rateus_Panel_Away();
  engine::time::setTimeScale(1);
  storeRated();
}

void ratursScript::RateUs(int value) {
  _UIController* ui = results("RateUs");
  if (!ui) return;
  // Checked before any picture changes, so a refused index leaves the row as it was and stores no
  // rating.
  if (value < 0 || value >= static_cast<int>(Stars.size())) {
    engine::log::error(engine::cat("ratursScript.RateUs: no star ", value, " (the row has ", Stars.size(), ")"));
    return;
  }
  for (std::size_t i = 0; i < Stars.size(); ++i) {
    engine::Button* b = Stars[i].get();
    auto* picture = b ? b->gameObject().getComponent<engine::Image>() : nullptr;
    // RateUs(2) fills stars 0, 1 and 2; a missing button or one without an Image is skipped.
    if (picture) picture->sprite = static_cast<int>(i) <= value ? FilledStar : star;
  }
  if (Message.live()) {
    Message->gameObject().setActive(true);
    stopCoroutine(&ratursScript::Fade);  // a second star starts the 2 seconds again
    startCoroutine(&ratursScript::Fade);
  }
  handOver(*ui);
}

void ratursScript::PopUP() {
  _UIController* ui = results("PopUP");
  if (!ui) return;
  engine::app::openUrl(storeLink);
  handOver(*ui);
}

engine::Routine ratursScript::Fade() {
  co_await engine::wait::seconds(kMessageSeconds);
  // Tested again because the text may have gone during the wait.
  if (Message.live()) Message->gameObject().setActive(false);
}

KESTREL_REGISTER(ratursScript) {
  r.field(MEMBER(star))
      .field(MEMBER(FilledStar))
      .field(MEMBER(Stars))
      .field(MEMBER(Message))
      .field(MEMBER(storeLink))
      .op(MEMBER(RateUs))
      .op(MEMBER(PopUP))
      .routine(MEMBER(Fade));
}

}  // namespace game
