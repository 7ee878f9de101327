/*
 * Turns by speed times frame time, so 50 degrees a second over 0.02 s is 1 degree.
 */
#include "game/presentation/car_rotation.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

void car_rotation::update() {
  transform().rotate(engine::Vec3(0, rotationSpeed * static_cast<float>(engine::time::deltaTime()), 0));
}

KESTREL_REGISTER(car_rotation) { r.field(MEMBER(rotationSpeed)); }

}  // namespace game
