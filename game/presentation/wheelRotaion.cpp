/*
 * Scales the turn by the frame's seconds, so the rate holds at any frame length: 0.02 s turns 10
 * degrees.
 */
#include "game/presentation/wheelRotaion.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

void wheelRotaion::start() { speed = kSpeed; }

void wheelRotaion::update() {
  transform().rotate(engine::Vec3(static_cast<float>(engine::time::deltaTime()) * speed, 0, 0));
}

KESTREL_REGISTER(wheelRotaion) { r.field(MEMBER(speed)); }

}  // namespace game
