/*
 * Switches a gate's mover on for a timed stretch when the player's car arrives, while a routine
 * that restarts itself fills a picture independently of that timer; each reference is checked
 * before use, so an unset one is skipped.
 */
#include "game/gameplay/openGate.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/tween/MoveAndRotate.h"
#include "engine/ui/Image.h"

namespace game {

void openGate::start() {
  if (Gate.live()) Gate->setEnabled(false);
  if (buttonFillImage.live()) buttonFillImage->setFillAmount(0);
  if (FillImage.live()) FillImage->setActive(false);
}

void openGate::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  if (Gate.live()) Gate->setEnabled(true);
  startCoroutine(&openGate::fill);
  if (FillImage.live()) FillImage->setActive(true);
  invoke(&openGate::StopGate, kOpenSeconds);
}

engine::Routine openGate::fill() {
  co_await engine::wait::seconds(kFillStepSeconds);
  if (!buttonFillImage.live()) co_return;
  buttonFillImage->setFillAmount(buttonFillImage->fillAmount() + kFillStep);
  // Each run adds one quarter and starts another while the fill is below 0.9: 0.25, 0.5 and 0.75
  // go on, 1.0 ends it, four seconds after entry.
  if (buttonFillImage->fillAmount() < kFillGoesOnBelow) startCoroutine(&openGate::fill);
}

void openGate::StopGate() {
  if (Gate.live()) Gate->setEnabled(false);
  if (FillImage.live()) FillImage->setActive(false);
}

KESTREL_REGISTER(openGate) {
  r.field(MEMBER(Gate))
      .field(MEMBER(buttonFillImage))
      .field(MEMBER(FillImage))
      .op(MEMBER(StopGate))
      .routine(MEMBER(fill));
}

}  // namespace game
