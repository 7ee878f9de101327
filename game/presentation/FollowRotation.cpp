/*
 * Looks for the player's car again whenever its reference is not live; until one is found, the
 * object keeps its last rotation.
 */
#include "game/presentation/FollowRotation.h"

#include "engine/core/TypeRegistry.h"
#include "game/presentation/PlayerCar.h"

namespace game {

void FollowRotation::start() { player = findPlayerCar(); }

void FollowRotation::update() {
  if (!player.live()) player = findPlayerCar();
  if (!player.live()) return;
  transform().setRotation(engine::eulerDegrees(0, 0, player->transform().eulerAngles().y));
}

KESTREL_REGISTER(FollowRotation) { r.field(MEMBER(player)); }

}  // namespace game
