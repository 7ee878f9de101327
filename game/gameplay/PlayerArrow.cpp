/*
 * Follows the player car, found once in start; without one the marker stays put.
 */
#include "game/gameplay/PlayerArrow.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/gameplay/LevelController.h"

namespace game {

void PlayerArrow::start() {
  if (auto* car = world().findObjectOfType<LevelController>()) player_ = &car->gameObject();
}

void PlayerArrow::update() {
  if (!player_.live()) return;
  auto& p = player_->transform();
  transform().setPosition(p.position() + offset_);
  // Pitched by 90 to lie flat, the marker shows the car's yaw, negated, as its roll.
  transform().setRotation(engine::eulerDegrees(90, 0, -p.eulerAngles().y));
}

KESTREL_REGISTER(PlayerArrow) {}

}  // namespace game
