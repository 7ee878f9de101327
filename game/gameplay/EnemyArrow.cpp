/*
 * Keeps the marker 100 units above its car each frame while that car is live.
 */
#include "game/gameplay/EnemyArrow.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void EnemyArrow::update() {
  if (car.live()) transform().setPosition(car->transform().position() + offset_);
}

KESTREL_REGISTER(EnemyArrow) { r.field(MEMBER(car)); }

}  // namespace game
