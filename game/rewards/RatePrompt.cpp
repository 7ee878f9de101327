/*
 * Turns a level-passed event into a possible rate prompt. The handler, attached on enable and
 * removed on disable, just raises a flag; update takes the flag down, checks the ride's result,
 * the stored rating and the pass count in that order, and slides the panel in when all three
 * agree.
 */
#include "game/rewards/RatePrompt.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "game/game_state/StoredKeys.h"
#include "game/game_state/_EventManager.h"
#include "game/levels/_UIController.h"

namespace game {

void RatePrompt::onEnable() { _EventManager::OnLevelPassed().add(this, &RatePrompt::Level_Passed); }
void RatePrompt::onDisable() { _EventManager::OnLevelPassed().remove(this, &RatePrompt::Level_Passed); }

void RatePrompt::Level_Passed() { pending_ = true; }

// With the defaults 2 and 5, passes 2, 7 and 12 are due. An askFirstAtPass below 1 turns the
// prompt off; an askAgainEvery of 0 or less leaves the first one alone.
bool RatePrompt::dueAtPass(int passes) const {
  if (askFirstAtPass < 1 || passes < askFirstAtPass) return false;
  if (passes == askFirstAtPass) return true;
  return askAgainEvery > 0 && (passes - askFirstAtPass) % askAgainEvery == 0;
}

void RatePrompt::update() {
  if (!pending_) return;
  // Cleared before the checks, so a pass that fails one is dropped and not tried again.
  pending_ = false;
  _UIController* ui = _UIController::Instance.get();
  if (!ui || ui->rideResult() != "passed") return;
  if (keys::get(keys::kRateUs) != 0) return;  // rated already
  if (!dueAtPass(_EventManager::Instance()->_winCounter)) return;
  Show_Rate_Panel();
}

void RatePrompt::Show_Rate_Panel() {
  _UIController* ui = _UIController::Instance.get();
  if (!ui || !ui->Rate_US_Panel.live() || !ui->_samplePanelPosition.live()) {
    engine::log::error("RatePrompt: the results controller has no rate panel or on-screen marker");
    return;
  }
  ui->FailPass = true;
  engine::tween::move(ui->Rate_US_Panel->transform(), ui->_samplePanelPosition->transform().position(),
                      _UIController::kPanelSlide);
}

KESTREL_REGISTER(RatePrompt) {
  r.field(MEMBER(askFirstAtPass)).field(MEMBER(askAgainEvery)).op(MEMBER(Level_Passed)).op(MEMBER(Show_Rate_Panel));
}

}  // namespace game
