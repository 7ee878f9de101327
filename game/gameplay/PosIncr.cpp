/*
 * Passes the first exit of a "Cam" collider on to LevelController's PosInc; flg_ holds back later
 * ones, though each such exit is still logged.
 */
#include "game/gameplay/PosIncr.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/LevelController.h"

namespace game {

void PosIncr::onTriggerExit(engine::Collider& other) {
  if (!other.gameObject().compareTag("Cam")) return;
  engine::log::line("name isssss" + other.gameObject().name());
  if (flg_) return;
  flg_ = true;
  if (auto* car = LevelController::instance.get()) car->PosInc();
}

KESTREL_REGISTER(PosIncr) { r.prop("flg", &PosIncr::counted); }

}  // namespace game
