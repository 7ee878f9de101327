/*
 * Hands its own transform to LevelRide whenever it is enabled; the LevelRide must already exist,
 * or only an error line is written.
 */
#include "game/levels/LevelStartPoint.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/levels/LevelRide.h"

namespace game {

void LevelStartPoint::onEnable() {
  if (LevelRide* ride = LevelRide::Instance.get())
    ride->placeCar(transform());
  else
    engine::log::error(engine::cat("Start point ", gameObject().name(), ": no player car to place"));
}

KESTREL_REGISTER(LevelStartPoint) {}

}  // namespace game
