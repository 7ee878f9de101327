/*
 * Adds one to the player car's arrival counter through PosInc whenever a "Cam" collider leaves,
 * with no memory of earlier exits.
 */
#include "game/gameplay/POSMAN.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/LevelController.h"

namespace game {

void POSMAN::onTriggerExit(engine::Collider& other) {
  if (!other.gameObject().compareTag("Cam")) return;
  engine::log::line(other.gameObject().tag());
  if (auto* car = LevelController::instance.get()) car->PosInc();
}

KESTREL_REGISTER(POSMAN) {}

}  // namespace game
