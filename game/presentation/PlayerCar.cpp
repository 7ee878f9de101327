/*
 * The car is identified by its LevelController, and the caller gets the object carrying it, or
 * null.
 */
#include "game/presentation/PlayerCar.h"

#include "engine/core/World.h"
#include "game/gameplay/LevelController.h"

namespace game {

engine::GameObject* findPlayerCar() {
  auto* car = engine::world().findObjectOfType<LevelController>();
  return car ? &car->gameObject() : nullptr;
}

}  // namespace game
