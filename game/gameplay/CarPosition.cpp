/*
 * Reports one car's progress to the scene's PlayerPosition: waypoint triggers set the car's index,
 * leaving a "Cam" trigger takes its finishing number, and each physics step measures the distance
 * to the current target.
 */
#include "game/gameplay/CarPosition.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/PlayerPosition.h"

namespace game {

PlayerPosition* CarPosition::ranking() {
  // Searches the scene only when no live ranking is held.
  if (!ranking_.live()) ranking_ = world().findObjectOfType<PlayerPosition>();
  return ranking_.get();
}

void CarPosition::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("position")) return;
  PlayerPosition* r = ranking();
  if (!r) return;
  checkpointNumber = r->indexOf(other.gameObject());
  // The shared maximum is only ever raised here, so re-entering an earlier waypoint lowers this
  // car's own number alone.
  if (checkpointNumber > r->MaxCovered) r->MaxCovered = checkpointNumber;
}

void CarPosition::onTriggerExit(engine::Collider& other) {
  if (finishOrder != 0 || !other.gameObject().compareTag("Cam")) return;
  if (PlayerPosition* r = ranking()) finishOrder = r->nextFinishOrder();
}

void CarPosition::fixedUpdate() {
  PlayerPosition* r = ranking();
  engine::GameObject* t = r ? r->target() : nullptr;
  if (!t) return;
  engine::Vec3 d = transform().position() - t->transform().position();
  // Left squared, so an offset of 3 and 4 gives 25, not 5.
  carDistance = glm::dot(d, d);
}

KESTREL_REGISTER(CarPosition) {
  r.field(MEMBER(checkpointNumber)).field(MEMBER(carDistance)).field(MEMBER(finishOrder));
}

}  // namespace game
