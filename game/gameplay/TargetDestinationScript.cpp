#include "game/gameplay/TargetDestinationScript.h"

#include "engine/core/TypeRegistry.h"
#include "engine/media/Media.h"
#include "engine/physics/Collider.h"
#include "engine/vehicles/PathFollowers.h"

namespace game {

void TargetDestinationScript::awake() {
  if (!instance.live()) instance = this;
}

void TargetDestinationScript::start() {
  if (auto* agent = getComponent<engine::NavigationAgent>(); agent && targetPos.live())
    agent->setDestination(targetPos->transform().position());
}

void TargetDestinationScript::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("Player")) gameObject().setActive(false);
  if (other.gameObject().compareTag("Ramp")) {
    if (auto* agent = getComponent<engine::NavigationAgent>()) agent->stop();
    if (auto* anim = getComponent<engine::Animation>()) anim->stop();
  }
}

// Records the bus as the target and sets the walker going again; the agent keeps the
// destination it was given at the start.
void TargetDestinationScript::SetDes() {
  targetPos = DummyBus;
  if (auto* agent = getComponent<engine::NavigationAgent>()) agent->resume();
  if (auto* anim = getComponent<engine::Animation>()) anim->play();
}

KESTREL_REGISTER(TargetDestinationScript) { r.field(MEMBER(targetPos)).field(MEMBER(DummyBus)).op(MEMBER(SetDes)); }

}  // namespace game
