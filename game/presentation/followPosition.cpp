/*
 * Places its object from the car's position every frame, moving first and aiming second, since the
 * look direction depends on the new position.
 */
#include "game/presentation/followPosition.h"

#include "engine/core/TypeRegistry.h"
#include "game/presentation/PlayerCar.h"

namespace game {

void followPosition::start() { player = findPlayerCar(); }

void followPosition::update() {
  // Also finds a replacement when the car it followed is destroyed.
  if (!player.live()) player = findPlayerCar();
  if (!player.live()) return;
  const engine::Vec3 target = player->transform().position();
  transform().setPosition(target + offset);
  transform().lookAt(target);
}

KESTREL_REGISTER(followPosition) { r.field(MEMBER(player)).field(MEMBER(offset)); }

}  // namespace game
